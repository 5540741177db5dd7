/*
 * Drives the rider between two states, seated and thrown, with one countdown. Each Update lowers
 * the timer and casts a short ray ahead of the bike; a hit at speed calls Crash, which sets the
 * timer, and a timer at zero calls Restore. Crash also switches the animator off, which stops the
 * hand and foot pass and the steer and grounded values until Restore switches it on again.
 */
#include "kit/twinwheel/motorbikerik.h"

#include "kit/foundations/basicfunctions.h"
#include "kit/twinwheel/motorbikecontroller.h"
#include "platform/animation/animator.h"
#include "platform/audio/audiosource.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"

namespace QVX::Twinwheel {

using QVX::Basics::BasicFunctions;

// The local pose recorded here is the one Restore puts back, so the rider must already be seated
// when this runs.
void MotorbikerIK::Awake() {
  if (engine::GameObject* bike = myBike.Get()) {
    actualMotorbikeController.Reset(bike->GetComponent<MotorbikeController>());
    bikeRigidbody.Reset(bike->GetComponent<engine::Rigidbody>());
  }
  if (engine::GameObject* rider = player.Get()) {
    if (!animator) animator.Reset(rider->GetComponent<engine::Animator>());
    myPosition = rider->GetTransform().LocalPosition();
    myRotation = rider->GetTransform().LocalRotation();
    BasicFunctions::ActivateChildsRigidBody(&rider->GetTransform());
  }
}

void MotorbikerIK::OnAnimatorIK() {
  engine::Animator* a = animator.Get();
  if (!a) return;
  const std::pair<engine::AvatarIKGoal, engine::GameObject*> goals[] = {
      {engine::AvatarIKGoal::RightHand, rightHandIK.Get()},
      {engine::AvatarIKGoal::LeftHand, leftHandIK.Get()},
      {engine::AvatarIKGoal::RightFoot, rightFootIK.Get()},
      {engine::AvatarIKGoal::LeftFoot, leftFootIK.Get()}};
  for (const auto& [goal, target] : goals) {
    a->SetIKPositionWeight(goal, 1.0f);
    a->SetIKRotationWeight(goal, 1.0f);
    if (!target) continue;
    a->SetIKPosition(goal, target->GetTransform().Position());
    a->SetIKRotation(goal, target->GetTransform().Rotation());
  }
}

void MotorbikerIK::LateUpdate() {
  engine::Animator* a = animator.Get();
  if (a && a->Enabled()) OnAnimatorIK();
  if (engine::GameObject* spine = spineIK.Get()) spine->GetTransform().SetLocalEulerAngles(spineRotation);
}

void MotorbikerIK::Crash(MotorbikeController& bike) {
  engine::GameObject* rider = player.Get();
  // Crash can run again while the rider is down, if the bike is still fast and the ray hits. The
  // parent is gone by then, so the sound is not repeated, but the timer starts over.
  if (rider && rider->GetTransform().Parent()) {
    if (engine::AudioSource* sound = getHitSound.Get()) sound->Play();
    rider->GetTransform().SetParent(nullptr);
  }
  if (rider) BasicFunctions::ActivateChildsRigidBody(&rider->GetTransform());
  if (engine::Animator* a = animator.Get()) a->SetEnabled(false);
  bike.crashed = true;
  timer = bike.timeToRestoreAfterACrash;
}

void MotorbikerIK::Restore(MotorbikeController* bike) {
  if (engine::Animator* a = animator.Get()) a->SetEnabled(true);
  if (engine::GameObject* rider = player.Get()) {
    BasicFunctions::DeactivateChildsRigidBody(&rider->GetTransform());
    engine::GameObject* seat = bike ? bike->MainBody.Get() : nullptr;
    if (seat) rider->GetTransform().SetParent(&seat->GetTransform(), false);
    rider->GetTransform().SetLocalPosition(myPosition);
    rider->GetTransform().SetLocalRotation(myRotation);
  }
  // Restore runs on every Update while the timer is at zero; this test limits the push and the
  // levelling to once per crash. Of the rotation only the heading is kept.
  if (bike && bike->crashed) {
    if (engine::Rigidbody* body = bikeRigidbody.Get()) {
      body->AddForce(engine::Vec3::Up() * 10000.0f);
      body->SetRotation(engine::Quat::Euler(0.0f, body->GetTransform().EulerAngles().y, 0.0f));
    }
    bike->crashed = false;
  }
}

void MotorbikerIK::Update() {
  const float dt = engine::Time::DeltaTime();
  MotorbikeController* bike = actualMotorbikeController.Get();
  timer = engine::Mathf::MoveTowards(timer, 0.0f, dt);
  if (engine::GameObject* point = CrashDetectionPoint.Get(); point && bike) {
    const engine::Transform& p = point->GetTransform();
    direction = bike->GetIsGrounded() ? p.Forward() : p.TransformDirection({0.0f, -0.25f, 1.0f});
    engine::RaycastHit hit;
    // The bike and its rider are never what it crashes into.
    if (bike->crashingAllowed && bike->Speed() > bike->speedToCrash &&
        engine::Physics::RaycastOutside(p.Position(), direction, hit, CRASH_RAY_LENGTH, engine::Physics::kDefaultRaycastLayers,
                                        &bike->GetTransform()))
      Crash(*bike);
  }
  // Comes after the crash test, so a crash in this frame has already set the timer and the rider
  // is not put straight back.
  if (timer == 0.0f) Restore(bike);
  engine::Animator* a = animator.Get();
  if (a && a->Enabled() && bike) {
    const bool onGround = bike->GetIsGrounded();
    // Otherwise steer eases to zero at 10 per second: a full 1 is gone in 0.1 seconds.
    steer = bike->Speed() > 50.0f && onGround ? bike->steerA : engine::Mathf::MoveTowards(steer, 0.0f, 10.0f * dt);
    if (onGround) {
      grounded = true;
      groundedTime = 2.0f;
    } else {
      // Draining 2 at 10 per second keeps grounded true for about 0.2 seconds after contact is
      // lost, so a short hop does not clear it.
      groundedTime = engine::Mathf::MoveTowards(groundedTime, 0.0f, 10.0f * dt);
      if (groundedTime == 0.0f) grounded = false;
    }
  }
}

}  // namespace QVX::Twinwheel
