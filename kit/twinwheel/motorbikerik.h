#pragma once
// The motorbike's rider: keeps hands and feet on the bike, watches ahead for a crash,
// throws the rider off as a ragdoll when the bike hits something fast, and puts rider
// and bike back after timeToRestoreAfterACrash seconds.
#include "platform/core/core.h"

namespace engine {
class Animator;
class AudioSource;
class Rigidbody;
}  // namespace engine

namespace QVX::Twinwheel {

class MotorbikeController;

class MotorbikerIK : public engine::Behaviour {
 public:
  static constexpr float CRASH_RAY_LENGTH = 0.5f;

  engine::Handle<engine::Animator> animator;
  engine::Handle<engine::GameObject> myBike, player, CrashDetectionPoint;
  engine::Handle<engine::GameObject> spineIK, rightHandIK, leftHandIK, rightFootIK, leftFootIK;
  engine::Vector3 spineRotation{0.0f};
  engine::Handle<engine::AudioSource> getHitSound;
  engine::Vector3 direction{0.0f};
  engine::Handle<engine::Rigidbody> bikeRigidbody;
  engine::Handle<MotorbikeController> actualMotorbikeController;
  engine::Vector3 myPosition{0.0f};
  engine::Quaternion myRotation{1, 0, 0, 0};
  float timer = 0.0f;
  float steer = 0.0f;
  float groundedTime = 0.0f;
  bool grounded = true;

  void Awake() override;
  void Update() override;
  void LateUpdate() override;
  // The inverse kinematics pass: hands and feet on their targets.
  void OnAnimatorIK();

 private:
  void Crash(MotorbikeController& bike);
  void Restore(MotorbikeController* bike);
};

}  // namespace QVX::Twinwheel
