/*
 * Creates a camera and a connector object that carries a silent audio source and an opaque black
 * loading panel as its child.
 */
#include "scenes/kit/kitbootscene.h"

#include "kit/foundations/fadeable.h"
#include "kit/foundations/sceneconnector.h"
#include "platform/audio/audiosource.h"
#include "platform/core/core.h"
#include "platform/render/camera.h"
#include "platform/ui/image.h"

namespace scenes {

void BuildKitBootScene() {
  using engine::GameObject;
  GameObject::Create("SceneConnectorCamera")->AddComponent<engine::Camera>();
  GameObject* connector = GameObject::Create("SceneConnector");
  connector->AddComponent<engine::AudioSource>()->SetPlayOnAwake(false);  // the buttons' click
  GameObject* panel = GameObject::Create("LoadingBG", &connector->GetTransform());
  panel->AddComponent<engine::Image>()->SetColor({0.0f, 0.0f, 0.0f, 1.0f});
  panel->AddComponent<QVX::Generic::Fadeable>();
  // Added last, so the audio source and the panel with its Fadeable already exist when the
  // connector is attached.
  connector->AddComponent<QVX::Generic::SceneConnector>();
}

}  // namespace scenes
