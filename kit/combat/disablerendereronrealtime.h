#pragma once
// Switches its renderer off when it wakes (editor-only visuals).
#include "platform/core/core.h"
#include "platform/render/renderer.h"

namespace QVX::Armory {

class DisableRendererOnRealTime : public engine::Behaviour {
 public:
  void Awake() override {
    if (auto* renderer = GetGameObject().GetComponent<engine::Renderer>()) renderer->SetEnabled(false);
  }
};

}  // namespace QVX::Armory
