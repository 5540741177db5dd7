#pragma once
// Lays one wheel's skid marks while its tyre slides.
#include <string>

#include "platform/core/core.h"

namespace engine {
class WheelCollider;
}

namespace QVX::Garage {

class CarController;
class Skidmark;

class WheelSkidmark : public engine::Behaviour {
 public:
  std::string skidmarksPrefab;  // template name
  bool forceManualValues = false;
  float startSlipValue = 1.0f;
  engine::Handle<Skidmark> skidmarks;
  int lastSkidmark = -1;
  engine::Handle<engine::WheelCollider> wheel_col;
  engine::Handle<CarController> parentCarController;
  engine::Handle<engine::GameObject> SkidMarkCreator;

  void Start() override;
  void FixedUpdate() override;
};

}  // namespace QVX::Garage
