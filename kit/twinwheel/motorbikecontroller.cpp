/*
 * Turns buttons, joystick and shift keys into the motion, lean and sound of a motorbike.
 * AwakeExtended builds the wheel colliders and stores them in wheelList, which the per-frame steps
 * then share. Input becomes speed, steerA and actualAcceleration; gears and wheels turn these into
 * wantedRPM, rpm and curTorque; the engine step derives actualTorque, which goes back to the
 * driven collider. Values written late in a frame, such as engineRPM, shifting and the steer
 * angle, reach the earlier steps one frame later.
 */
#include "kit/twinwheel/motorbikecontroller.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "kit/foundations/genericmaincharacter.h"
#include "kit/foundations/qvxnewjoystick.h"
#include "kit/twinwheel/basicdefines.h"
#include "platform/audio/audiosource.h"
#include "platform/input/input.h"
#include "platform/input/virtualinput.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/wheelcollider.h"

namespace QVX::Twinwheel {

using engine::Mathf::Clamp;
using engine::Mathf::MoveTowards;
using engine::Vector3;
using QVX::Generic::GenericMainCharacter;

namespace {
// The friction stiffness divides by the slip, which rests at 0 when braking at a
// standstill: the divisor never goes below this.
constexpr float kLeastSlip = 0.02f;
}  // namespace

// Works on a copy of the collider's current curve, so the fields not set here keep the values the
// collider had.
engine::WheelFrictionCurve MotorbikeController::Friction(engine::WheelFrictionCurve curve, float asymptoteValue,
                                                         float extremumSlip, float asymptoteSlip) const {
  curve.asymptoteValue = asymptoteValue;
  curve.extremumSlip = extremumSlip;
  curve.asymptoteSlip = asymptoteSlip;
  curve.stiffness = stiffness;
  return curve;
}

void MotorbikeController::AwakeExtended() {
  VehicleControllerType = cVehicleControllerType::motorbike;
  GetGameObject().AddComponent<GenericMainCharacter>()->controllableType =
      GenericMainCharacter::cControllableType::land;
  actualAudioSource.Reset(GetGameObject().GetComponent<engine::AudioSource>());
  myRigidbody.Reset(GetGameObject().GetComponent<engine::Rigidbody>());
  // The rest pose of the handlebar. Steering multiplies it afresh each frame, so steering angles
  // do not pile up.
  if (engine::GameObject* steer = bikeSteer.Get()) SteerRotation = steer->GetTransform().LocalRotation();
  // The front wheel must be added first, because Steering takes the handlebar angle from the first
  // entry of wheelList.
  MakeWheel(frontWheel.Get(), bikeFrontal.Get(), false, maxSteerAngle);
  MakeWheel(backWheel.Get(), bikeBack.Get(), true, 0.0f);
}

void MotorbikeController::MakeWheel(engine::GameObject* mesh, engine::GameObject* axle, bool drive, float maxSteer) {
  if (!mesh) {
    engine::Debug::LogWarning("WARNING -> motorbike " + GetGameObject().Name() + " has no " +
                              (drive ? "back" : "front") + " wheel");
    return;
  }
  ++wheelIndex;
  engine::Transform& bike = GetTransform();
  engine::GameObject* holder =
      engine::GameObject::Create(mesh->Name() + "_wheel_" + std::to_string(wheelIndex), &bike);
  // The collider takes its place from the mesh but its rotation from the bike, so a mesh modelled
  // with a turned pivot does not tilt the wheel's axis.
  holder->GetTransform().SetPositionAndRotation(mesh->GetTransform().Position(), bike.Rotation());
  Vector3 local = holder->GetTransform().LocalPosition();
  // Puts the collider on the bike's middle plane even if the mesh sits a little to one side.
  local.x = 0.0f;
  holder->GetTransform().SetLocalPosition(local);
  auto* collider = holder->AddComponent<engine::WheelCollider>();
  collider->SetSuspensionDistance(wheelDistance);
  engine::JointSpring spring = collider->SuspensionSpring();
  spring.spring = springForce;
  spring.damper = damperForce;
  collider->SetSuspensionSpring(spring);
  collider->SetRadius(wheelRadius);
  collider->SetMass(wheelWeight);
  collider->SetForwardFriction(Friction(collider->ForwardFriction(), 0.5f, 0.4f, 0.8f));
  collider->SetSidewaysFriction(Friction(collider->SidewaysFriction(), 0.75f, 0.2f, 0.5f));
  MotorbikeWheel w;
  w.wheel.Reset(mesh);
  w.axle.Reset(axle);
  w.collider.Reset(collider);
  // The axle's rest position; Suspension keeps the axle within wheelDistance above and below it.
  w.startPos = axle ? axle->GetTransform().LocalPosition() : Vector3(0.0f);
  w.maxSteer = maxSteer;
  w.drive = drive;
  wheelList.push_back(w);
}

// The order matters. Gears clears rpm and engineWheels before Wheels sums them, Engine needs that
// sum and the curTorque chosen by Turbo, and Torque needs the resulting actualTorque.
void MotorbikeController::Update() {
  Controls();
  Steering();
  Gears();
  Wheels();
  Engine();
  Torque();
  Sound();
}

void MotorbikeController::Controls() {
  engine::Rigidbody* body = myRigidbody.Get();
  // Four times the velocity's length, so 5 units per second read as 20. It has no sign: rolling
  // backwards also gives a positive speed.
  speed = body ? engine::Vec3::Magnitude(body->Velocity()) * 4.0f : 0.0f;
  if (body) {
    // A crashed bike falls as it will; a ridden one stays upright about its length.
    body->SetConstraints(crashed ? engine::RigidbodyConstraints::None : engine::RigidbodyConstraints::FreezeRotationZ);
    body->SetCenterOfMass(crashed ? Vector3(0.0f) : gearsBase);
  }
  shift = brake = false;
  accelerateButton = brakeButton = toleftButton = toRightButton = false;
  if (crashed) {
    steerA = 0.0f;
    return;
  }
  using engine::VirtualInput;
  if (VirtualInput::GetButton("Accel"))
    accelerateButton = true;
  else if (VirtualInput::GetButton("Brake"))
    brakeButton = true;
  if (VirtualInput::GetButton("Left"))
    toleftButton = true;
  else if (VirtualInput::GetButton("Right"))
    toRightButton = true;
  if (auto* joystick = QVX::Characters::FirstPerson::QVXNewJoystick::Singleton.Get()) {
    toleftButton |= joystick->JoystickInput.x < 0.0f;
    toRightButton |= joystick->JoystickInput.x > 0.0f;
  }
  shift = engine::Input::GetKey(engine::KeyCode::LeftShift) || engine::Input::GetKey(engine::KeyCode::RightShift);
  steerA = 0.0f;
  // Button and stick can ask for opposite sides at once; right is tested last and wins.
  if (toleftButton) steerA = -1.0f;
  if (toRightButton) steerA = 1.0f;
  // The pedal value runs from -100 to 100. Changing pedals first discards what the other one built
  // up: from -40, a step of 2 gives 2, not -38. Releasing both drops it to 0 at once.
  const float rate = accelerationAndBrakeSpeed * engine::Time::DeltaTime();
  if (accelerateButton)
    actualAcceleration = std::min(std::max(actualAcceleration, 0.0f) + rate, 100.0f);
  else if (brakeButton)
    actualAcceleration = std::max(std::min(actualAcceleration, 0.0f) - rate, -100.0f);
  else
    actualAcceleration = 0.0f;
}

void MotorbikeController::Steering() {
  const float dt = engine::Time::DeltaTime();
  // The lean has the opposite sign to the steering and grows with speed: its target is half of
  // steerB * maxAllowedTurn at speed 50 and all of it from 100 up, while a standing bike stays
  // upright.
  steerB = engine::Mathf::LerpAngle(steerB, -steerA * maxSteerAngle, 10.0f * dt);
  engineRotation = engine::Mathf::Lerp(engineRotation, steerB * maxAllowedTurn * Clamp(speed / 100.0f, 0.0f, 1.0f),
                                       5.0f * dt);
  engine::WheelCollider* front = wheelList.empty() ? nullptr : wheelList.front().collider.Get();
  if (engine::GameObject* handlebar = bikeSteer.Get())
    handlebar->GetTransform().SetLocalRotation(
        SteerRotation * engine::Quat::AngleAxis(front ? front->SteerAngle() : 0.0f, engine::Vec3::Up()));
  if (!crashed) {
    Wheelie();
  } else {
    if (engine::GameObject* body = MainBody.Get()) body->GetTransform().SetLocalRotation(engine::Quat::Identity());
    actualWheelie = 0.0f;
  }
}

void MotorbikeController::Wheelie() {
  const float dt = engine::Time::DeltaTime();
  const float roll = GetTransform().EulerAngles().z;
  // Roll is corrected towards the nearer of 0 and 180: a roll of 10 is turned by -10 and one of
  // 170 by 10, so a bike whose angles read upside down is not swung half a turn in one frame.
  inverseRotation = roll > 90.0f && roll < 270.0f ? 180.0f : 0.0f;
  actualWheelie = Clamp(actualWheelie, 0.0f, maxWheelie);
  if (shifting)
    actualWheelie += wheelieSpeed * dt;
  else
    actualWheelie = MoveTowards(actualWheelie, 0.0f, 2.0f * wheelieSpeed * dt);
  const float localRoll = GetTransform().LocalEulerAngles().z;
  // Wheelie and lean go only to the visible MainBody. The rigidbody gets the roll correction
  // alone, so the physics does not pitch with the wheelie.
  rotationDeltaA = engine::Quat::Euler(-actualWheelie, 0.0f, engineRotation + inverseRotation - localRoll);
  rotationDeltaB = engine::Quat::Euler(0.0f, 0.0f, inverseRotation - localRoll);
  if (engine::Rigidbody* body = myRigidbody.Get()) body->SetRotation(body->Rotation() * rotationDeltaB);
  if (engine::GameObject* body = MainBody.Get()) body->GetTransform().SetLocalRotation(rotationDeltaA);
}

// Both shift directions share one timer: a shift up blocks further shifts for 1 s, a shift down
// for 0.1 s. That keeps the automatic box from running through several gears in consecutive
// frames.
void MotorbikeController::ShiftUp() {
  if (engine::Time::GameTime() < timeBeforeChangeGear || actualGear >= static_cast<int>(gearList.size()) - 1) return;
  ++actualGear;
  if (engine::AudioSource* sound = gearChangeSound.Get())
    if (!sound->IsPlaying()) sound->Play();
  timeBeforeChangeGear = engine::Time::GameTime() + 1.0f;
}

void MotorbikeController::ShiftDown() {
  if (engine::Time::GameTime() < timeBeforeChangeGear || actualGear <= 0) return;
  --actualGear;
  timeBeforeChangeGear = engine::Time::GameTime() + 0.1f;
}

void MotorbikeController::Gears() {
  rpm = 0.0f;
  engineWheels = 0;
  floorContact = false;
  currentWheel = 0;
  // Gear 0 is reverse. It is entered from gear 1 only by braking below speed 1 and left by
  // accelerating below speed 5. Low revs shift down only from gear 2 upwards, so slowing down
  // alone does not end in reverse.
  if (automaticGears) {
    if (actualGear == 1 && actualAcceleration < 0.0f && speed < 1.0f)
      ShiftDown();
    else if (actualGear == 0 && actualAcceleration > 0.0f && speed < 5.0f)
      ShiftUp();
    else if (engineRPM > increaseGearRPM && actualAcceleration > 0.0f && speed > 10.0f)
      ShiftUp();
    else if (engineRPM < decreaseGearRPM && actualGear >= 2)
      ShiftDown();
  }
  // In reverse the pedals swap: braking drives backwards.
  if (actualGear == 0 && speed < -10.0f * gearList[0]) actualAcceleration = -actualAcceleration;
  // Closes a tenth of the gap per frame, so a held pedal settles at engineLimit *
  // actualAcceleration.
  wantedRPM = engineLimit * actualAcceleration * 0.1f + wantedRPM * 0.9f;
}

void MotorbikeController::Wheels() {
  const float dt = engine::Time::DeltaTime();
  for (MotorbikeWheel& w : wheelList) {
    engine::WheelCollider* collider = w.collider.Get();
    if (!collider) continue;
    if (w.drive) {
      rpm += collider->Rpm();
      ++engineWheels;
    }
    // After a crash the wheel collider goes off and the mesh's own collider comes on; otherwise it
    // is the other way round.
    collider->SetEnabled(!crashed);
    if (engine::GameObject* mesh = w.wheel.Get())
      if (auto* own = mesh->GetComponent<engine::Collider>()) own->SetEnabled(crashed);  // rolls loose
    if (actualAcceleration < 0.0f) {
      // One slip value serves the whole bike and moves once per wheel. It creeps up while braking
      // on the move, falls when braking almost at rest and recovers to 1 otherwise.
      slip = speed > 1.0f ? MoveTowards(slip, 1.0f, 0.002f) : MoveTowards(slip, 0.0f, 0.02f);
      wantedRPM = 0.0f;
      collider->SetBrakeTorque(brakeForce);
      // A braked wheel returns each frame to the angle saved before braking, so its mesh looks
      // locked instead of rolling on.
      w.rotation = wheelieRotation;
    } else {
      collider->SetBrakeTorque(actualAcceleration == 0.0f ? 1000.0f : 0.0f);
      slip = MoveTowards(slip, 1.0f, 0.02f);
      wheelieRotation = w.rotation;
    }
    if (w.drive) {
      engine::WheelFrictionCurve forward = collider->ForwardFriction();
      engine::WheelFrictionCurve sideways = collider->SidewaysFriction();
      // Less slip means more grip: 1 gives the plain stiffness, 0.5 doubles it, and 0 gives fifty
      // times as much.
      forward.stiffness = sideways.stiffness = stiffness / std::max(slip, kLeastSlip);
      collider->SetForwardFriction(forward);
      collider->SetSidewaysFriction(sideways);
    }
    Turbo();
    // One rev per minute is 6 degrees per second, so 100 rpm over 0.02 s turns the mesh by 12
    // degrees.
    w.rotation = std::fmod(w.rotation + dt * collider->Rpm() * 360.0f / 60.0f, 360.0f);
    if (engine::GameObject* mesh = w.wheel.Get())
      mesh->GetTransform().SetLocalRotation(engine::Quat::Euler(w.rotation, 0.0f, 0.0f));
    Suspension(w, w.drive);
    ++currentWheel;
  }
}

// Picks the torque source and manages the boost charge in powerShift. It runs once per wheel, so
// with two wheels a charge of 100 lasts about 5 s. An empty charge clears changeGear, and the
// boost stays locked until the charge passes 20, about 2 s later, which stops it flickering on and
// off near zero.
void MotorbikeController::Turbo() {
  const float dt = engine::Time::DeltaTime();
  engine::AudioSource* sound = turboSound.Get();
  float source = enginePower;
  if (shift && actualGear >= 2 && speed > 50.0f && changeGear) {
    shifting = true;
    if (powerShift == 0.0f) changeGear = false;
    powerShift = MoveTowards(powerShift, 0.0f, 10.0f * dt);
    if (sound) {
      sound->SetVolume(engine::Mathf::Lerp(sound->Volume(), 0.5f, 10.0f * dt));
      if (!sound->IsPlaying()) sound->Play();
    }
    if (powerShift > 0.0f) source = shiftChangeForce;
  } else {
    shifting = false;
    if (powerShift > 20.0f) changeGear = true;
    if (sound) {
      sound->SetVolume(MoveTowards(sound->Volume(), 0.0f, 2.0f * dt));
      if (sound->Volume() <= 0.0f) sound->Stop();
    }
    powerShift = MoveTowards(powerShift, 100.0f, 5.0f * dt);
  }
  curTorque = source;
}

// Moves the axle to follow the ground. The caller has already checked that the collider exists.
// During a wheelie the front wheel counts as airborne even if its collider still touches.
void MotorbikeController::Suspension(MotorbikeWheel& w, bool rear) {
  engine::WheelCollider* collider = w.collider.Get();
  engine::Rigidbody* body = myRigidbody.Get();
  engine::GameObject* axle = w.axle.Get();
  engine::WheelHit hit;
  if (collider->GetGroundHit(hit) && (rear || actualWheelie == 0.0f)) {
    Vector3 centre{0.0f};
    engine::Quaternion pose;
    collider->GetWorldPose(centre, pose);
    // The gap between tyre and ground along the bike's up axis: 0.5 from centre to contact with a
    // radius of 0.4 lowers the axle by 0.1.
    const float above = engine::Vec3::Dot(centre - hit.point, GetTransform().Up()) - collider->Radius();
    if (axle) {
      Vector3 p = axle->GetTransform().LocalPosition();
      p.y = Clamp(p.y - above, w.startPos.y - wheelDistance, w.startPos.y + wheelDistance);
      axle->GetTransform().SetLocalPosition(p);
    }
    floorContact = floorContact || w.drive;
    if (body) body->SetAngularDrag(crashed ? 0.0f : 10.0f);
    // Overwritten by each wheel, so the last one in the list decides; floorContact follows the
    // driven wheel only.
    isGrounded = true;
  } else {
    isGrounded = false;
    if (axle) {
      Vector3 p = axle->GetTransform().LocalPosition();
      p.y = w.startPos.y - wheelDistance;
      axle->GetTransform().SetLocalPosition(p);
    }
    if (body) {
      body->SetAngularDrag(0.0f);
      body->AddForce(engine::Vec3::Down() * 1000.0f);
    }
  }
}

void MotorbikeController::Engine() {
  // Averages over the driven wheels; with none or one the sum already serves, and there is no
  // division by zero.
  if (engineWheels > 1) rpm /= static_cast<float>(engineWheels);
  engineRPM = engineRPM * 0.95f + std::abs(rpm * GearRatio()) * 0.05f;
  // Works as a rev limiter: with a limit of 7000, 7010 falls back to 6500 and climbs again.
  if (engineRPM > engineLimit) engineRPM = engineLimit - 500.0f;
  // The curve is read in steps of 250 revs: 1600 falls in entry 6 and gives a factor of 0.9.
  actualTorque = curTorque * GearRatio() * BasicDefines::EnginePerformance(engineRPM);
}

void MotorbikeController::Torque() {
  // Steering narrows with speed; a bike with no steering range steers as at a standstill.
  const float narrowing = maxSteerAngle > 0.0f ? Clamp(speed / maxSteerAngle, 1.0f, maxSteerAngle) : 1.0f;
  for (MotorbikeWheel& w : wheelList) {
    engine::WheelCollider* collider = w.collider.Get();
    if (!collider) continue;
    if (w.drive) {
      // A wheel already turning faster than wantedRPM gets no drive. Braking sets wantedRPM to 0,
      // which cuts the torque of a wheel that is still turning.
      const bool over = std::abs(collider->Rpm()) > std::abs(wantedRPM) || (actualGear == 0 && speed > speedBeforeTorque);
      // Nine tenths of the last torque carry over, so a steady input builds up to ten times
      // actualTorque.
      collider->SetMotorTorque(over ? 0.0f : collider->MotorTorque() * 0.9f + actualTorque);
    }
    // With a maxSteerAngle of 30, the full angle holds up to speed 30 and speed 60 leaves 15
    // degrees. The back wheel has a maxSteer of 0 and stays straight.
    collider->SetSteerAngle(steerA * w.maxSteer / narrowing);
  }
}

void MotorbikeController::Sound() {
  engine::AudioSource* audio = actualAudioSource.Get();
  if (!audio) return;
  const float span = increaseGearRPM - RPMWhenMotorbikeIsIdle;
  // Gives pitch 1 at idle revs and 2 at increaseGearRPM; an empty span keeps the pitch at 1.
  const float revs = span != 0.0f ? (engineRPM - RPMWhenMotorbikeIsIdle) / span : 0.0f;
  audio->SetPitch(Clamp(revs + 1.0f, 1.0f, 10.0f));
  // The volume rests at 0.05 without a pedal and moves by at most 0.01 per frame, up to the cap of
  // 0.1.
  const float volume = MoveTowards(audio->Volume(), (std::abs(actualAcceleration) + 0.5f) * 0.1f, 0.01f);
  audio->SetVolume(std::min(volume, 0.1f));
}

void MotorbikeController::OnCollisionEnter(const engine::Collision&) {
  if (engine::AudioSource* sound = crashingSound.Get()) sound->Play();
}

}  // namespace QVX::Twinwheel
