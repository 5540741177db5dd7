/*
 * Turns a soldier's body and spine towards its enemy and reports when the body is close enough for
 * the gun to fire. Each Update either eases the spine to the pose saved in Awake and clears
 * `aimed_`, or picks an aim point, turns the body on the flat and then points the spine. The gun
 * reads `aimed_` and the aim point.
 */
#include "platform/soldiers/rotatetoaimgunscript.h"

#include <string>

#include "platform/input/input.h"
#include "platform/soldiers/animationscript.h"
#include "platform/soldiers/basescript.h"
#include "platform/soldiers/navigationinterface.h"
#include "platform/soldiers/targetscript.h"

using namespace engine;

namespace soldiers {

void RotateToAimGunScript::Awake() {
  if (const GameObject* spine = spineBone.Get()) spineRest_ = spine->GetTransform().LocalRotation();
}

void RotateToAimGunScript::Start() {
  const AnimationScript* animation = GetComponent<AnimationScript>();
  IsRobot = animation && animation->Botfireanimator1;
}

void RotateToAimGunScript::Update() {
  BaseScript* base = GetComponent<BaseScript>();
  const TargetScript* targets = base ? base->Targets() : nullptr;
  const TargetScript* enemy = targets ? targets->CurrentTarget() : nullptr;
  NavigationInterface* navigation = base ? base->Navigation() : nullptr;
  GameObject* spine = spineBone.Get();
  if (!base || !base->IsEngaging() || !enemy || base->State() == AIState::Dodge) {
    aimed_ = false;
    if (navigation) navigation->SetFaceTarget(false);
    if (spine && !IsRobot) {
      Transform& t = spine->GetTransform();
      // At 0.02 s a frame this covers a tenth of the remaining turn; the clamp stops it
      // overshooting on long frames.
      t.SetLocalRotation(Quat::Slerp(t.LocalRotation(), spineRest_, Mathf::Clamp01(5.0f * Time::DeltaTime())));
    }
    return;
  }
  if (Input::GetKey(KeyCode::Y)) {
    aimOffset.x = 4.0f;
    Debug::Log("Y val :: " + std::to_string(aimOffset.x));
  }
  // An enemy out of sight is looked for where it was last seen.
  aimPoint_ = targets->HasTargetInSight() ? enemy->AimPoint() + aimOffset
                                          : targets->LastKnownPosition() + Vector3{0.0f, enemy->aimHeight, 0.0f};
  if (navigation) navigation->SetFaceTarget(true);

  Transform& body = GetTransform();
  Vector3 flat = aimPoint_ - body.Position();
  flat.y = 0.0f;
  if (Vec3::SqrMagnitude(flat) > 1e-4f) {
    const Quaternion want = Quat::LookRotation(flat);
    body.SetRotation(Quat::RotateTowards(body.Rotation(), want, turnSpeed * Time::DeltaTime()));
    // Measured after this frame's turn. At 360 degrees per second and 0.02 s a frame, an enemy 30
    // degrees off is at 22.8, 15.6, then 8.4, so the third frame is within 12.
    aimed_ = Quat::Angle(body.Rotation(), want) <= aimTolerance;
  } else {
    aimed_ = true;
  }
  if (spine) {
    Transform& t = spine->GetTransform();
    // Set in world space after the body has turned, so that the turn does not carry the spine off
    // the aim.
    t.SetRotation(Quat::LookRotation(aimPoint_ - t.Position()));
  }
}

}  // namespace soldiers
