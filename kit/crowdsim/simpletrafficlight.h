#pragma once
// A pedestrian light: its materials for red and green go to the listed renderers (the
// whole material, or one slot of each), else its own renderer is tinted; its countdown
// shows in a "TimeText" child.
#include <memory>
#include <vector>

#include "kit/crowdsim/generictrafficlight.h"

namespace engine {
class Material;
}

namespace QVX::Crowdsim {

class SimpleTrafficLight : public GenericTrafficLight {
 public:
  std::shared_ptr<engine::Material> materialForRed, materialForGreen;
  std::vector<engine::Handle<engine::Renderer>> listOfObjectsToChangeMaterial;
  int SubMaterialIndex = -1;
  engine::Handle<engine::Renderer> actualRenderer;
  engine::Handle<engine::TextMesh> TimeText;

  void AwakeExtended() override;
  void DoOnGreen() override { Show(materialForGreen, kGreen); }
  void DoOnRed() override { Show(materialForRed, kRed); }
  void UpdateExtended() override { ShowCountdown(TimeText.Get()); }

 private:
  void Show(const std::shared_ptr<engine::Material>& material, const engine::Color& colour);
};

}  // namespace QVX::Crowdsim
