#include "scenes/kit/kitmenuscene.h"

#include "kit/foundations/simplemenuhandler.h"
#include "platform/core/core.h"
#include "platform/render/camera.h"
#include "scenes/kit/kitlevelmenuscene.h"
#include "scenes/kit/kitvirtualbutton.h"

namespace scenes {

void BuildKitMenuScene() {
  using engine::GameObject;
  GameObject* camera = GameObject::Create("MenuCamera");
  camera->SetTag("MainCamera");
  camera->AddComponent<engine::Camera>();
  // The button comes first so that its press reads as down in the handler's frame.
  MakeKitVirtualButton("PlayTheGameButton", 0.5f, 0.4f, 0.3f, 0.15f);
  MakeKitVirtualButton("LevelMenuButton", 0.5f, 0.2f, 0.3f, 0.15f);
  GameObject::Create("MenuHandler")->AddComponent<QVX::Generic::SimpleMenuHandler>();
  // The second way in: the 3D level menu, with the wave arena among its levels.
  auto* levels = GameObject::Create("LevelMenuHandler")->AddComponent<QVX::Generic::SimpleMenuHandler>();
  levels->buttonName = "LevelMenuButton";
  levels->levelIndex = KitLevelMenuIndex;
}

}  // namespace scenes
