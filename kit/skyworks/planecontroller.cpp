/*
 * Simulates a plane whose inputs build up over time and whose forces depend on how it moves
 * through the air. FixedUpdate turns keys, buttons and joystick into running commands and hands
 * them to Move, which clamps them and runs the flight calculations in a fixed order. Those steps
 * share private fields: the angles feed the levelling, and the forward speed and m_AeroFactor
 * scale the later forces and torques. Start must have found a rigid body, or Move only stores its
 * inputs.
 */
#include "kit/skyworks/planecontroller.h"

#include <cmath>

#include "kit/foundations/genericmaincharacter.h"
#include "kit/foundations/qvxnewjoystick.h"
#include "platform/input/input.h"
#include "platform/input/virtualinput.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/wheelcollider.h"

namespace QVX::Skyworks {

using engine::Mathf::Clamp;
using engine::Vector3;
namespace Vec3 = engine::Vec3;
using QVX::Generic::GenericMainCharacter;

void PlaneController::AwakeExtended() {
  VehicleControllerType = cVehicleControllerType::plane;
  GetGameObject().AddComponent<GenericMainCharacter>()->controllableType =
      GenericMainCharacter::cControllableType::air;
}

void PlaneController::Start() {
  m_Rigidbody.Reset(GetGameObject().GetComponent<engine::Rigidbody>());
  // The original drags are kept because CalculateDrag rewrites the body's values on every step.
  // Working from the current ones would make the drag compound.
  if (engine::Rigidbody* body = m_Rigidbody.Get()) {
    m_OriginalDrag = body->Drag();
    m_OriginalAngularDrag = body->AngularDrag();
  }
  // A little torque keeps the wheels from ever locking on the runway.
  for (engine::WheelCollider* wheel : GetGameObject().GetComponentsInChildren<engine::WheelCollider>(true)) {
    wheel->SetMotorTorque(0.18f);
    m_WheelColliders.emplace_back(wheel);
  }
}

void PlaneController::FixedUpdate() {
  using engine::Input;
  using engine::KeyCode;
  const float dt = engine::Time::DeltaTime();
  engine::Vector2 stick{0.0f};
  if (auto* joystick = QVX::Characters::FirstPerson::QVXNewJoystick::Singleton.Get()) stick = joystick->JoystickInput;
  // The stick counts only by its sign, at the same rate as a key. Opposite keys held together
  // cancel out.
  if (Input::GetKey(KeyCode::D) || stick.x > 0.0f) roll += 0.01f * dt;
  if (Input::GetKey(KeyCode::A) || stick.x < 0.0f) roll -= 0.01f * dt;
  if (Input::GetKey(KeyCode::W) || stick.y > 0.0f) pitch += 0.25f * dt;
  if (Input::GetKey(KeyCode::S) || stick.y < 0.0f) pitch -= 0.25f * dt;
  const bool accel = engine::VirtualInput::GetButton("AirAccel");
  if (accel || Input::GetKey(KeyCode::Space)) throttle += dt;
  // The accelerate button silences the brake button but not LeftAlt. Throttle builds at 1 a second
  // and falls at 0.1, so Space with LeftAlt gains 0.9 a second.
  if (Input::GetKey(KeyCode::LeftAlt) || (!accel && engine::VirtualInput::GetButton("AirBrake")))
    throttle -= 0.1f * dt;
  // The yaw input is zero here, so turning comes from the banked turn.
  Move(roll, pitch, 0.0f, throttle, airBrakes);
}

void PlaneController::Move(float rollInput, float pitchInput, float yawInput, float throttleInput, bool airBrakesOn) {
  rollInput_ = Clamp(rollInput, -1.0f, 1.0f);
  pitchInput_ = Clamp(pitchInput, -1.0f, 1.0f);
  yawInput_ = Clamp(yawInput, -1.0f, 1.0f);
  throttleInput_ = Clamp(throttleInput, -1.0f, 1.0f);
  airBrakes_ = airBrakesOn;
  if (!m_Rigidbody) return;
  // The order matters: levelling needs fresh angles, drag and aerodynamics need the forward speed,
  // and lift and torque need the m_AeroFactor set just before them.
  CalculateRollAndPitchAngles();
  AutoLevel();
  CalculateForwardSpeed();
  ControlThrottle();
  CalculateDrag();
  CaluclateAerodynamicEffect();
  CalculateLinearForces();
  CalculateTorque();
  CalculateAltitude();
}

void PlaneController::CalculateRollAndPitchAngles() {
  const engine::Transform& t = GetTransform();
  Vector3 flatForward = t.Forward();
  flatForward.y = 0.0f;
  if (Vec3::SqrMagnitude(flatForward) <= 0.0f) return;  // straight up or down: the angles stand
  flatForward = Vec3::Normalize(flatForward);
  const Vector3 localFlatForward = t.InverseTransformDirection(flatForward);
  // Seen from the plane, the level direction lies below a raised nose, so the pitch angle is
  // negative with the nose up and positive with it down. The roll angle is positive with the right
  // wing low.
  pitchAngle_ = std::atan2(localFlatForward.y, localFlatForward.z);
  const Vector3 localFlatRight = t.InverseTransformDirection(Vec3::Cross(Vec3::Up(), flatForward));
  rollAngle_ = std::atan2(localFlatRight.y, localFlatRight.x);
}

void PlaneController::AutoLevel() {
  m_BankedTurnAmount = std::sin(rollAngle_);
  // Only an untouched input levels: a held or accumulated command flies as it is.
  if (rollInput_ == 0.0f) rollInput_ = -rollAngle_ * m_AutoRollLevel;
  // Banking also adds a nose-up correction. At a roll of 0.5 radians the sine is about 0.48, so
  // level flight gets a pitch input of about -0.115 with the default m_AutoTurnPitch.
  if (pitchInput_ == 0.0f) {
    pitchInput_ = -pitchAngle_ * m_AutoPitchLevel;
    pitchInput_ -= std::abs(m_BankedTurnAmount * m_BankedTurnAmount * m_AutoTurnPitch);
  }
}

void PlaneController::CalculateForwardSpeed() {
  const Vector3 local = GetTransform().InverseTransformDirection(m_Rigidbody->Velocity());
  // Flying backwards counts as zero speed, which also removes lift, control torque and angular
  // drag.
  forwardSpeed_ = std::max(0.0f, local.z);
}

void PlaneController::ControlThrottle() {
  if (m_Immobilized) throttleInput_ = -0.5f;
  // The input is a rate of change, not a throttle position. At full input and the default 0.3,
  // going from idle to full takes about 3.3 seconds.
  throttle_ = engine::Mathf::Clamp01(throttle_ + throttleInput_ * engine::Time::DeltaTime() * m_ThrottleChangeSpeed);
  enginePower_ = throttle_ * m_MaxEnginePower;
}

void PlaneController::CalculateDrag() {
  engine::Rigidbody& body = *m_Rigidbody;
  // At a speed of 100 the default factor adds 0.1 to the original drag, and air brakes then
  // multiply the whole sum.
  const float extraDrag = Vec3::Magnitude(body.Velocity()) * m_DragIncreaseFactor;
  body.SetDrag(airBrakes_ ? (m_OriginalDrag + extraDrag) * m_AirBrakesEffect : m_OriginalDrag + extraDrag);
  body.SetAngularDrag(m_OriginalAngularDrag * forwardSpeed_);
}

void PlaneController::CaluclateAerodynamicEffect() {
  engine::Rigidbody& body = *m_Rigidbody;
  const Vector3 velocity = body.Velocity();
  if (Vec3::Magnitude(velocity) <= 0.0f) return;
  const engine::Transform& t = GetTransform();
  const float along = Vec3::Dot(t.Forward(), Vec3::Normalize(velocity));
  // Squaring gives 1 when the nose points along the motion, 0.25 at 60 degrees off it and 0 when
  // sliding sideways.
  m_AeroFactor = along * along;
  const float dt = engine::Time::DeltaTime();
  const Vector3 swung =
      Vec3::Lerp(velocity, t.Forward() * forwardSpeed_, m_AeroFactor * forwardSpeed_ * m_AerodynamicEffect * dt);
  body.SetVelocity(swung);
  // The nose turns towards the path as well as the path towards the nose. A zero velocity has no
  // direction to look along, hence the test.
  if (Vec3::SqrMagnitude(swung) > 0.0f)
    body.SetRotation(engine::Quat::Slerp(body.Rotation(), engine::Quat::LookRotation(swung, t.Up()),
                                         m_AerodynamicEffect * dt));
}

void PlaneController::CalculateLinearForces() {
  engine::Rigidbody& body = *m_Rigidbody;
  const engine::Transform& t = GetTransform();
  Vector3 forces = t.Forward() * enginePower_;
  const Vector3 liftDirection = Vec3::Normalize(Vec3::Cross(body.Velocity(), t.Right()));
  // This falls from 1 at rest to 0 at m_ZeroLiftSpeed. With the defaults, a speed of 150 gives 0.5
  // and a lift of 22.5 before m_AeroFactor.
  const float zeroLiftFactor = engine::Mathf::InverseLerp(m_ZeroLiftSpeed, 0.0f, forwardSpeed_);
  const float liftPower = forwardSpeed_ * forwardSpeed_ * m_Lift * zeroLiftFactor * m_AeroFactor;
  forces += liftDirection * liftPower;
  body.AddForce(forces);
}

void PlaneController::CalculateTorque() {
  const engine::Transform& t = GetTransform();
  const Vector3 torque = t.Right() * (pitchInput_ * m_PitchEffect) + t.Up() * (yawInput_ * m_YawEffect) -
                         t.Forward() * (rollInput_ * m_RollEffect) + t.Up() * (m_BankedTurnAmount * m_BankedTurnEffect);
  // Without forward speed the controls have no effect, however far the inputs are pushed.
  m_Rigidbody->AddTorque(torque * (forwardSpeed_ * m_AeroFactor));
}

void PlaneController::CalculateAltitude() {
  const Vector3 below = GetTransform().Position() + Vec3::Down() * 10.0f;
  engine::RaycastHit hit;
  // The ray starts 10 units below the plane, so that distance is added back: a hit 25 further down
  // reads 35. With no hit, the world height is used instead.
  altitude_ = engine::Physics::Raycast(below, Vec3::Down(), hit) ? hit.distance + 10.0f : GetTransform().Position().y;
}

}  // namespace QVX::Skyworks
