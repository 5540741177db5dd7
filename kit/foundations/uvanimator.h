#pragma once
// Scrolls its material's main texture at a steady speed.
#include "platform/core/core.h"
#include "platform/render/renderer.h"

namespace QVX::Basics {

class UVAnimator : public engine::Behaviour {
 public:
  engine::Vector2 animationSpeed{0.0f};
  void LateUpdate() override {
    auto* renderer = GetGameObject().GetComponent<engine::Renderer>();
    if (engine::Material* material = renderer ? renderer->GetMaterial() : nullptr)
      material->SetMainTextureOffset(animationSpeed * engine::Time::GameTime());
  }
};

}  // namespace QVX::Basics
