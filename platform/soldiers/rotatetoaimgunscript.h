#pragma once
// The aim: while a soldier fights, it turns its body to the enemy and bends its spine
// to the enemy's height; otherwise the spine eases back to rest (a robot's stays put).
// The gun fires only once the body faces the enemy within the tolerance.
#include "platform/core/core.h"

namespace soldiers {

class RotateToAimGunScript : public engine::Behaviour {
 public:
  float turnSpeed = 360.0f;    // degrees per second
  float aimTolerance = 12.0f;  // degrees
  engine::Handle<engine::GameObject> spineBone;
  engine::Vector3 aimOffset{0.0f};  // added to the enemy's aim point
  bool IsRobot = false;

  void Awake() override;
  void Start() override;
  void Update() override;

  bool IsAimed() const { return aimed_; }
  // Where the soldier aims now: the enemy's aim point and the offset.
  engine::Vector3 AimPoint() const { return aimPoint_; }

 private:
  engine::Quaternion spineRest_{1, 0, 0, 0};
  engine::Vector3 aimPoint_{0.0f};
  bool aimed_ = false;
};

}  // namespace soldiers
