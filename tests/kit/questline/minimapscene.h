#pragma once
// The main camera and a minimap as a mission scene carries them: without a minimap, an
// object given a minimap indicator is removed when the indicator starts.
#include "kit/fieldkit/indicatorshandler.h"
#include "kit/fieldkit/minimapbase.h"
#include "kit/fieldkit/minimaphandler.h"
#include "platform/core/core.h"
#include "platform/render/camera.h"
#include "platform/ui/recttransform.h"

// Call while a scene is being built.
inline void MakeCameraAndMinimap() {
  using engine::GameObject;
  GameObject* camera = GameObject::Create("Main Camera");
  camera->SetTag("MainCamera");
  camera->AddComponent<engine::Camera>();
  GameObject* map = GameObject::Create("MiniMap");
  engine::RectTransform::Of(*map);
  GameObject* disc = GameObject::Create("MinimapBase", &map->GetTransform());
  engine::RectTransform::Of(*disc).SetSizeDelta({200.0f, 200.0f});
  disc->AddComponent<QVX::Fieldkit::MinimapBase>();
  GameObject* layer = GameObject::Create("Indicators", &map->GetTransform());
  engine::RectTransform::Of(*layer);
  layer->AddComponent<QVX::Fieldkit::IndicatorsHandler>();
  map->AddComponent<QVX::Fieldkit::MiniMapHandler>();
}
