#pragma once
// A fader on its renderer's material alpha (nothing without a renderer).
#include "kit/foundations/guigeneric.h"
#include "platform/core/core.h"

namespace engine {
class Material;
class Renderer;
}  // namespace engine

namespace QVX::Basics {

class NormalMaterial : public GuiGeneric {
 public:
  // Its renderer's own material; null without a renderer.
  engine::Material* material() const;

  void StartExtended() override;
  void UpdateExtended() override;

 private:
  engine::Handle<engine::Renderer> renderer_;
};

}  // namespace QVX::Basics
