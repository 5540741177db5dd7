#pragma once
// A demo aid: releasing the shoot button throws the next of four heavy killer spheres
// from the thrower, toward what the camera looks at when that lies near enough.
#include <vector>

#include "kit/roadflow/genericobject.h"

namespace QVX::Roadflow {

class GenericTrafficVehicleKillerThrower : public GenericObject {
 public:
  static constexpr int kSpheres = 4;
  static constexpr float kMass = 100.0f;
  static constexpr float kDamage = 25.0f;
  static constexpr float kSpeed = 40.0f;
  static constexpr float kAimReach = 400.0f;

  std::vector<engine::Handle<engine::GameObject>> killerList;
  int actualKillerIndex = 0;

  void StartExtended() override;
  void Update() override;
};

}  // namespace QVX::Roadflow
