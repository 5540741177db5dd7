#pragma once
// A demo aid: a ring of killer spheres thrown from this object toward what the screen
// centre looks at whenever the shoot button is released.
#include <vector>

#include "kit/crowdsim/genericobject.h"

namespace QVX::Crowdsim {

class GenericIndividualKillerThrower : public GenericObject {
 public:
  static constexpr int SPHERES = 4;
  static constexpr float DAMAGE = 25.0f;
  static constexpr float AIM_RANGE = 400.0f;
  static constexpr float THROW_SPEED = 40.0f;
  static constexpr float AHEAD = 0.2f;
  static inline const char* const SHOOT_BUTTON = "ShootButton";

  std::vector<engine::Handle<engine::GameObject>> objetctsToThrowList;
  int actualIndex = 0;

  void StartExtended() override;
  void Update() override;
  // Throws the next sphere of the ring along `direction`.
  void Throw(const engine::Vector3& direction);
};

}  // namespace QVX::Crowdsim
