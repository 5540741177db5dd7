/*
 * Flies a helicopter by turning player input into forces on a rigid body. Each Update rereads the
 * commands, winds actualEngineForce and moves the actualMovement stick, then passes the engine
 * force to the rotors and the engine sound. FixedUpdate reads those two values and applies lift,
 * turn and forward push, and finally writes the lean into the rotation.
 */
#include "kit/skyworks/helicoptercontroller.h"

#include <algorithm>
#include <cmath>

#include "kit/foundations/genericmaincharacter.h"
#include "kit/foundations/qvxnewjoystick.h"
#include "platform/audio/audiosource.h"
#include "platform/input/input.h"
#include "platform/input/virtualinput.h"
#include "platform/physics/rigidbody.h"

namespace QVX::Skyworks {

using engine::Mathf::Clamp;
using engine::Mathf::Lerp;
using QVX::Generic::GenericMainCharacter;

void HelicopterController::AwakeExtended() {
  VehicleControllerType = cVehicleControllerType::copter;
  GetGameObject().AddComponent<GenericMainCharacter>()->controllableType =
      GenericMainCharacter::cControllableType::air;
}

void HelicopterController::Start() {
  VehicleControllerType = cVehicleControllerType::copter;
  actualAudioSource.Reset(GetGameObject().GetComponent<engine::AudioSource>());
  isGroundedDetector.Reset(GetGameObject().GetComponentInChildren<QVX::Basics::IsGroundedDetector>(true));
}

// A missing detector counts as being on the ground, which leaves the stick in Update with nothing
// but recentring.
bool HelicopterController::IsOnGround() const {
  const QVX::Basics::IsGroundedDetector* detector = isGroundedDetector.Get();
  return !detector || detector->IsOnGrounded;
}

// The assigned body wins over one on the same object. With neither, the result is null and
// FixedUpdate does nothing.
engine::Rigidbody* HelicopterController::Body() const {
  engine::Rigidbody* body = mainRigidBody.Get();
  return body ? body : GetGameObject().GetComponent<engine::Rigidbody>();
}

void HelicopterController::ReadCommands() {
  using engine::Input;
  using engine::KeyCode;
  using engine::VirtualInput;
  // The sources below only set flags, so clearing them first is what releases a command. Opposite
  // flags can both end up set when different sources disagree.
  accelerateButton = brakeButton = toLeftButton = toRightButton = false;
  upWardButton = downWardButton = toTurnRight = toTurnLeft = false;
  if (VirtualInput::GetButton("AirAccel"))
    accelerateButton = true;
  else if (VirtualInput::GetButton("AirBrake"))
    brakeButton = true;
  if (VirtualInput::GetButton("AirLeft"))
    toLeftButton = true;
  else if (VirtualInput::GetButton("AirRight"))
    toRightButton = true;
  if (Input::GetKey(KeyCode::W))
    accelerateButton = true;
  else if (Input::GetKey(KeyCode::S))
    brakeButton = true;
  if (Input::GetKey(KeyCode::UpArrow))
    upWardButton = true;
  else if (Input::GetKey(KeyCode::DownArrow))
    downWardButton = true;
  if (Input::GetKey(KeyCode::A))
    toLeftButton = true;
  else if (Input::GetKey(KeyCode::D))
    toRightButton = true;
  if (auto* joystick = QVX::Characters::FirstPerson::QVXNewJoystick::Singleton.Get()) {
    const engine::Vector2 stick = joystick->JoystickInput;
    toLeftButton |= stick.x < 0.0f;
    toRightButton |= stick.x > 0.0f;
    upWardButton |= stick.y > 0.0f;
    downWardButton |= stick.y < 0.0f;
  }
}

void HelicopterController::Update() {
  ReadCommands();
  const float step = engine::Time::FixedDeltaTime();
  // The stick creeps back to the centre by one physics step's worth each frame.
  auto recentre = [step](float v) { return v > 0.0f ? -step : v < 0.0f ? step : 0.0f; };
  float dx = recentre(actualMovement.x);
  float dy = recentre(actualMovement.y);
  // Winding is per frame and braking is slightly stronger: with both flags set, a force of 5 goes
  // to 5.1 and then 4.98. Braking stops at zero.
  if (accelerateButton) actualEngineForce += 0.1f;
  if (brakeButton) actualEngineForce = std::max(0.0f, actualEngineForce - 0.12f);
  if (!IsOnGround()) {
    // A held direction replaces the recentring step instead of adding to it. Where opposite flags
    // are both set, the later test wins, so down beats up and right beats left.
    if (upWardButton) dy = step;
    if (downWardButton) dy = -step;
    if (toLeftButton) dx = -step;
    if (toRightButton) dx = step;
  }
  actualMovement.x = Clamp(actualMovement.x + dx, -1.0f, 1.0f);
  actualMovement.y = Clamp(actualMovement.y + dy, -1.0f, 1.0f);
  for (const auto& rotor : rotorList)
    if (QVX::Generic::GenericRotator* r = rotor.Get()) r->multipler = actualEngineForce;
  if (engine::AudioSource* audio = actualAudioSource.Get()) {
    if (actualEngineForce > 0.0f && !audio->IsPlaying()) audio->Play();
    // Pitch reaches 1 at an engine force of 20 and stops rising at 24.
    audio->SetPitch(Clamp(actualEngineForce / 20.0f, 0.0f, 1.2f));
  }
}

void HelicopterController::FixedUpdate() {
  engine::Rigidbody* body = Body();
  if (!body) return;
  const float dt = engine::Time::DeltaTime();
  const float mass = body->Mass();
  const float x = actualMovement.x, y = actualMovement.y;
  // No ceiling at all reads as being above it: no lift.
  const float h = maximunHeight > 0.0f ? Clamp(body->Position().y / maximunHeight, 0.0f, 1.0f) : 1.0f;
  // Lift fades linearly with height: at a quarter of maximunHeight, a force of 20 lifts with 15.
  // Multiplying by the mass makes the acceleration the same for a heavy or light body.
  body->AddRelativeForce(engine::Vec3::Up() * (Lerp(0.0f, actualEngineForce, 1.0f - h) * mass));
  // Forward flight softens the turn: with x at 1 and the default 1.5, it is 1 while hovering and
  // 0.5 at full forward.
  const float turn = Lerp(x, x * (lateralLeanIntensityPercent - std::abs(y)), std::max(0.0f, y));
  actualTurn = Lerp(actualTurn, turnForce * turn, dt * turnForce);
  body->AddRelativeTorque(engine::Vec3::Up() * (actualTurn * mass));
  // A stick pulled back gives no reverse push. It only tilts the body, and the lift, being
  // relative to the body, tilts with it.
  body->AddRelativeForce(engine::Vec3::Forward() * std::max(0.0f, y * forwardForce * mass));
  actualLean.x = Lerp(actualLean.x, x * lateralLeanIntensity, dt);
  actualLean.y = Lerp(actualLean.y, y * forwardTiltIntensity, dt);
  engine::Transform& t = body->GetTransform();
  // Pitch and roll are overwritten from the smoothed lean, so only the yaw is kept from the body's
  // present rotation.
  t.SetLocalRotation(engine::Quat::Euler(actualLean.y, t.LocalEulerAngles().y, -actualLean.x));
}

}  // namespace QVX::Skyworks
