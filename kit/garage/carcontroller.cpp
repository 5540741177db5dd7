/*
 * Drives the car from input to wheels. AwakeExtended finds the parts and calls Load, then Update
 * picks a waypoint as target if there is none and, unless an enabled AI is on the car, lets
 * PlayerControl turn input into a call to Move. Move runs the physics steps in a fixed order, and
 * several of them read what an earlier one wrote, CurrentTorque and GearNum above all. LateUpdate
 * stores the pose against which the next ApplyDrive measures movement. Wrecking and restoring swap
 * the real wheel hubs for loose copies, and the hubs' active flag doubles as the wrecked state.
 */
#include "kit/garage/carcontroller.h"

#include <cfloat>
#include <cmath>

#include "kit/foundations/basicfunctions.h"
#include "kit/foundations/genericmaincharacter.h"
#include "kit/foundations/keyactionmanager.h"
#include "kit/garage/basicfunctions.h"
#include "kit/garage/caraicontrol.h"
#include "kit/garage/carmanager.h"
#include "kit/garage/carstats.h"
#include "kit/garage/destructibleobject.h"
#include "kit/garage/gameconfiguration.h"
#include "kit/garage/ingamehudmanager.h"
#include "kit/garage/waypoint.h"
#include "kit/garage/wheeleffects.h"
#include "platform/input/input.h"
#include "platform/input/virtualinput.h"
#include "platform/physics/collider.h"
#include "platform/physics/collision.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/wheelcollider.h"
#include "platform/render/meshfilter.h"
#include "platform/render/meshrenderer.h"

namespace QVX::Garage {

using engine::Input;
using engine::Mathf::Clamp;
using engine::Vector3;
using engine::VirtualInput;
using engine::WheelCollider;
using engine::WheelHit;
using Generics = QVX::Basics::BasicFunctions;

namespace {
// The order here is the wheel index used throughout: 0 and 1 are the front wheels that Move
// steers, 2 and 3 the rear ones that take the handbrake. Keep kMeshNames in the same order,
// because Load pairs the two by index.
constexpr const char* kHubNames[CarController::kWheels] = {"WheelHubFrontRight", "WheelHubFrontLeft",
                                                           "WheelHubRearRight", "WheelHubRearLeft"};
constexpr const char* kMeshNames[CarController::kWheels] = {"CarWheelFrontRight", "CarWheelFrontLeft",
                                                            "CarWheelRearRight", "CarWheelRearLeft"};

// Torque times throttle where an infinite torque with no throttle means no torque.
float Thrust(float accel, float torque) { return accel == 0.0f || torque == 0.0f ? 0.0f : accel * torque; }

// A velocity that is not finite never reaches the body.
void SetVelocitySafe(engine::Rigidbody& body, const Vector3& velocity) {
  // One bad component rejects the whole vector, and the body keeps the velocity it had.
  if (std::isfinite(velocity.x) && std::isfinite(velocity.y) && std::isfinite(velocity.z)) body.SetVelocity(velocity);
}
}  // namespace

// PlayerControl copies the superSpeedSettings values over the ordinary tuning while
// useSuperEasySettings is on. With speedLimiter at 1 they give a MaxSpeed of 40 * 1.25 = 50.
CarController::CarController() {
  useSuperEasySettings = true;
  superSpeedSettings_torqueMultiplier = 9.0f;
  superSpeedSettings_speedMultiplier = 1.25f;
  superSpeedSettings_maxSpeed = 40.0f;
  superSpeedSettings_maximunSteerAngle = 30.0f;
  FOV = 45;
  minCameraDistance = 5.0f;
}

// The result is in miles per hour whatever speedType says. CapSpeed does its own conversion for
// that reason.
float CarController::CurrentSpeed() const {
  engine::Rigidbody* body = Rigidbody.Get();
  return body ? engine::Vec3::Magnitude(body->Velocity()) * kMetresPerSecondToMph : 0.0f;
}

void CarController::AwakeExtended() {
  VehicleControllerType = cVehicleControllerType::car;
  GetGameObject().AddComponent<QVX::Generic::GenericMainCharacter>()->controllableType =
      QVX::Generic::GenericMainCharacter::cControllableType::land;
  lastRestorePosition = GetTransform().Position();
  lastRestoreDirection = GetTransform().Forward();
  carAIControl.Reset(GetGameObject().GetComponent<CarAIControl>());
  Rigidbody.Reset(GetGameObject().GetComponent<engine::Rigidbody>());
  // Taken before PlayerControl first overwrites FullTorqueOverAllWheels. The easy settings
  // multiply this base, so the factor of 9 is not applied again to its own result on the next
  // frame.
  BaseMaxTorque = FullTorqueOverAllWheels;
  // The parts stay hidden until Load has bound the wheels and shows them again. Rigidbody must
  // already be set by then, since Load gives it the centre of mass.
  SetPartsEnabled(false);
  engine::Transform* self = &GetTransform();
  Lights.Reset(Generics::GetGameObjectInChildsByName(self, "Lights"));
  HeadlightLeftSpot.Reset(Generics::GetGameObjectInChildsByName(self, "HeadlightLeftSpot"));
  HeadlightRightSpot.Reset(Generics::GetGameObjectInChildsByName(self, "HeadlighRightSpot"));
  Driver.Reset(Generics::GetGameObjectInChildsByName(self, "Driver"));
  Load();
}

// Runs once per haveToLoad. Update calls it too, so setting the flag again binds the wheels anew
// on the next frame.
void CarController::Load() {
  if (!haveToLoad) return;
  haveToLoad = false;
  engine::Transform* self = &GetTransform();
  WheelsHubs.Reset(Generics::GetGameObjectInChildsByName(self, "WheelsHubs"));
  for (int i = 0; i < kWheels; ++i) {
    const auto slot = static_cast<size_t>(i);
    engine::GameObject* hub = Generics::GetGameObjectInChildsByName(self, kHubNames[i]);
    WheelColliders[slot].Reset(hub ? hub->GetComponent<WheelCollider>() : nullptr);
    if (hub) {
      ::QVX::Garage::WheelEffects* effects = hub->GetComponent<::QVX::Garage::WheelEffects>();
      // Reuses effects already on the hub, so a second load does not stack another component
      // there.
      if (!effects) effects = hub->AddComponent<::QVX::Garage::WheelEffects>();
      effects->Load(skidmarkSmokePrefab, GetGameObject().Name());
      WheelEffects[slot].Reset(effects);
    }
    engine::GameObject* mesh = Generics::GetGameObjectInChildsByName(self, kMeshNames[i]);
    WheelMeshes[slot].Reset(mesh);
    if (mesh) {
      WheelMeshLocalRotations[slot] = mesh->GetTransform().LocalRotation();
      WheelMeshLocalPositions[slot] = mesh->GetTransform().LocalPosition();
    }
  }
  if (engine::Rigidbody* body = Rigidbody.Get()) body->SetCenterOfMass(CentreOfMassOffset);
  // Makes a held handbrake lock the rear wheels. Move limits the input to 0..1 before multiplying,
  // so the product stays within the range of a float.
  MaxHandbrakeTorque = FLT_MAX;
  // With TractionControl at 1 the car starts with no torque and AdjustTorque builds it up. At 0.2
  // and a full torque of 2500 it starts at 2000.
  CurrentTorque = FullTorqueOverAllWheels * (1.0f - TractionControl);
  SetPartsEnabled(true);
}

void CarController::Update() {
  if (!InGameHudManager::Singleton && showInGameHudManagerWarning && !hudWarned_) {
    hudWarned_ = true;
    engine::Debug::Log("WARNING: There is no InGameHudManager in the scene, you need one to make car controller works");
  }
  Load();
  CarManager* manager = CarManager::Singleton.Get();
  // Applies while the car has no target, at the start or after SetTarget was given null. The index
  // is clamped first, so 7 with five waypoints becomes 4.
  if (manager && manager->WayPointCount() > 0 && !Target) {
    if (CarAIControl* ai = carAIControl.Get()) ai->CautiousSpeedFactor = 0.5f;
    actualWayPointIndex = Clamp(actualWayPointIndex, 0, manager->WayPointCount() - 1);
    if (WayPoint* point = manager->WayPointAt(actualWayPointIndex)) SetTarget(&point->GetGameObject());
  }
  CarAIControl* ai = carAIControl.Get();
  // An enabled AI shuts player input out, so PlayerControl does not overwrite the steering and
  // tuning values while the AI drives.
  if (!ai || !ai->Enabled()) PlayerControl();
  // Leaves the car free to move in the YZ plane and to pitch about X, which is the axis the manual
  // 2D rotation in PlayerControl turns it around.
  if (lockedTo2D)
    if (engine::Rigidbody* body = Rigidbody.Get())
      body->SetConstraints(engine::RigidbodyConstraints::FreezePositionX |
                           engine::RigidbodyConstraints::FreezeRotationY |
                           engine::RigidbodyConstraints::FreezeRotationZ);
}

// Reads the input, applies the one-off push and the boost, and hands the result to Move. The easy
// settings are written again on each call, so changes made elsewhere to TopSpeed, SlipLimit,
// MaximumSteerAngle or FullTorqueOverAllWheels do not last while they are on.
void CarController::PlayerControl() {
  SpecialSpeedMultiplier = 1.0f;
  if (useSuperEasySettings) {
    SlipLimit = 10.0f;
    TopSpeed = superSpeedSettings_maxSpeed;
    FullTorqueOverAllWheels = superSpeedSettings_torqueMultiplier * BaseMaxTorque;
    // A larger limiter slows the car: 2 gives 1.25 / 2 = 0.625, and a MaxSpeed of 40 * 0.625 = 25.
    // The zero test avoids a division by zero and makes MaxSpeed 0, which holds the car still
    // through CapSpeed.
    SpecialSpeedMultiplier = speedLimiter != 0.0f ? superSpeedSettings_speedMultiplier / speedLimiter : 0.0f;
    MaximumSteerAngle = superSpeedSettings_maximunSteerAngle;
  }
  CarManager* manager = CarManager::Singleton.Get();
  InGameHudManager* hud = InGameHudManager::Singleton.Get();
  // The manager's and the HUD's sensitivities multiply. The result may exceed 1, as Move clamps
  // what it receives.
  float s = manager ? manager->inputDirectionalSensitivity : 1.0f;
  if (hud) s *= hud->GetDirectionalSensitibitySliderValue();

  float steer = 0.0f, throttle = 0.0f;
  if (hud && hud->mobileControls) {
    if (GameConfiguration::SELECTED_INPUT_INDEX == 1) {
      // Tilt is used as read, without the sensitivity s that scales the buttons and axes.
      steer = Input::Acceleration().x;
    } else if (GameConfiguration::SELECTED_INPUT_INDEX == 0) {
      if (VirtualInput::GetButton("Left"))
        steer = -s * directionalInputSentitity;
      else if (VirtualInput::GetButton("Right"))
        steer = s * directionalInputSentitity;
    }
    if (VirtualInput::GetButton("Accel"))
      throttle = 1.0f;
    else if (VirtualInput::GetButton("Brake"))
      throttle = -1.0f;
  } else {
    steer = s * Input::GetAxis("Horizontal");
    throttle = s * Input::GetAxis("Vertical");
  }
  // Replaces whatever throttle was read above, a brake press included.
  if (manager && manager->automaticAcceleration) throttle = 1.0f;
  h = alternateAxis ? throttle : steer;
  v = alternateAxis ? steer : throttle;
  handbrake = 0.0f;

  const engine::KeyCode reloadKey =
      QVX::Generic::KeyActionManager::KeyOr(&QVX::Generic::KeyActionManager::reloadCharacterKey, reloadCharacterKeyCode);
  if (Input::GetKeyDown(reloadKey) || VirtualInput::GetButtonUp("ReloadCar")) ReloadCarInLastCheckPoint();
  if (Input::GetKey(handbrakeCharacterKeyCode) || VirtualInput::GetButtonUp("HandBrake")) handbrake = 1.0f;

  engine::Rigidbody* body = Rigidbody.Get();
  if (v > 0.0f && firstAccelerationAllowed) {
    // Cleared before the push, so it happens once until something sets the flag again.
    firstAccelerationAllowed = false;
    if (body) SetVelocitySafe(*body, GetTransform().Forward() * firstAccelerationForce);
  }
  if (IsBoosting() && body) {
    const Vector3 f = GetTransform().Forward();
    // Dropping the vertical part of the heading keeps a boost on a ramp from launching the car
    // upwards. The velocity is set afresh on each frame of the boost.
    SetVelocitySafe(*body, Vector3(f.x, 0.0f, f.z) * boostForce);
  }
  // Runs on below zero when no boost is active. IsBoosting tests for a positive value, and
  // EnableBoost assigns the full time instead of adding to it.
  actualBoostTime -= engine::Time::DeltaTime();

  // The throttle goes in twice because Move keeps its positive half as acceleration and its
  // negative half as braking. A v of -0.4 becomes accel 0 and footbrake 0.4, and 0.6 becomes accel
  // 0.6 and footbrake 0.
  Move(lockedTo2D ? 0.0f : h, v, v, handbrake);
  if (lockedTo2D && manual2DRotationAllowedIn && GetAllWheelsInTheAir() && body)
    body->SetAngularVelocity(body->AngularVelocity() + Vector3(2.0f * h * engine::Time::DeltaTime(), 0.0f, 0.0f));
}

// Saves the pose after this frame's Update, so that ApplyDrive can tell from the next position
// whether the car rolled forwards or backwards.
void CarController::LateUpdate() {
  prevpos = GetTransform().Position();
  fwd = GetTransform().Forward();
}

// Takes raw input and clamps it here, so callers need not. The wheel meshes are posed first, then
// steering, drive, speed cap, handbrake, revs, gears, down force, skids and traction follow in
// that order.
void CarController::Move(float steer, float accel, float footbrake, float handbrakeInput) {
  // A car that may not drive is held by a full handbrake, not merely left without throttle.
  if (!driveAllowed) {
    steer = accel = footbrake = 0.0f;
    handbrakeInput = 1.0f;
  }
  // Until Load has bound the first wheel there is nothing to drive, and AccelInput and BrakeInput
  // keep their old values.
  if (!WheelColliders[0]) return;
  for (int i = 0; i < kWheels; ++i) {
    WheelCollider* wheel = WheelColliders[static_cast<size_t>(i)].Get();
    engine::GameObject* mesh = WheelMeshes[static_cast<size_t>(i)].Get();
    if (!wheel || !mesh) continue;
    Vector3 position;
    engine::Quaternion rotation;
    wheel->GetWorldPose(position, rotation);
    mesh->GetTransform().SetPosition(position);
    // A NaN rotation is skipped and the mesh keeps its last one.
    if (!std::isnan(rotation.x)) mesh->GetTransform().SetRotation(rotation);
  }
  steer = Clamp(steer, -1.0f, 1.0f);
  AccelInput = accel = Clamp(accel, 0.0f, 1.0f);
  BrakeInput = footbrake = -1.0f * Clamp(footbrake, -1.0f, 0.0f);
  handbrakeInput = Clamp(handbrakeInput, 0.0f, 1.0f);

  SteerAngle = steer * MaximumSteerAngle;
  for (int i = 0; i < 2; ++i)
    if (WheelCollider* wheel = WheelColliders[static_cast<size_t>(i)].Get()) wheel->SetSteerAngle(SteerAngle);

  SteerHelp();
  ApplyDrive(accel, footbrake);
  // Comes after ApplyDrive so that the cap has the last word on the body's velocity in this call.
  CapSpeed();
  for (int i = 2; i < kWheels; ++i)
    if (WheelCollider* wheel = WheelColliders[static_cast<size_t>(i)].Get())
      wheel->SetBrakeTorque(handbrakeInput > 0.0f ? handbrakeInput * MaxHandbrakeTorque : 0.0f);
  CalculateRevs();
  GearChanging();
  AddDownForce();
  CheckForWheelSpin();
  TractionControlStep();
}

float CarController::MotorActualTorque(const WheelCollider& wheel, float torque) const {
  // The NaN test comes before the clamp, since comparisons with NaN are false and a clamp may let
  // it through. The clamp then turns the infinite torque left by the super brake into 2000.
  if (std::isnan(torque)) torque = 0.0f;
  torque = Clamp(torque, -kMaxWheelTorque, kMaxWheelTorque);
  const float rpm = wheel.Rpm();
  // Applied after the clamp, so it replaces the requested torque entirely. At 3100 rpm a wheel
  // asked for 1500 gets -200 under the default limits.
  if (rpm > maxRPM) torque = -autoTorqueToMatchRPM;
  if (rpm < -maxRPM) torque = autoTorqueToMatchRPM;
  return torque;
}

bool CarController::Driven(int wheel) const {
  switch (carDriveType) {
    case CarDriveType::FrontWheelDrive:
      return wheel < 2;
    case CarDriveType::RearWheelDrive:
      return wheel >= 2;
    case CarDriveType::FourWheelDrive:
      return true;
  }
  return true;
}

// Handles three cases. Braking while rolling forwards or standing still damps the body itself, no
// braking sends thrust to the driven wheels, and braking while already moving backwards goes
// straight to the reverse torque in the last loop.
void CarController::ApplyDrive(float accel, float footbrake) {
  engine::Rigidbody* body = Rigidbody.Get();
  newpos = GetTransform().Position();
  movement = newpos - prevpos;
  // Positive or zero means the car has not moved backwards since LateUpdate. A step of (0, 0,
  // -0.2) with a heading of (0, 0, 1) gives -0.2.
  const float d = engine::Vec3::Dot(movement, fwd);
  if (footbrake > 0.0f && d >= 0.0f) {
    // Sheds a share of the velocity per call: with SuperBrakeSpeed 2 and a 0.02 s frame that is 4
    // percent.
    if (body) SetVelocitySafe(*body, engine::Vec3::Lerp(body->Velocity(), Vector3(0.0f), SuperBrakeSpeed * engine::Time::DeltaTime()));
    // TractionControlStep, later in the same Move, brings this back to FullTorqueOverAllWheels as
    // soon as a driven wheel slips less than SlipLimit. Full pull is then ready when braking ends,
    // with no slow build-up.
    CurrentTorque = engine::Mathf::Infinity;
    for (auto& handle : WheelColliders)
      if (WheelCollider* wheel = handle.Get()) wheel->SetMotorTorque(0.0f);
  } else if (footbrake <= 0.0f) {
    // Splits the torque over the driven wheels: 2500 at full throttle is 625 per wheel with four
    // driven and 1250 with two. The easy settings' 22500 would be 5625 per wheel, which
    // MotorActualTorque cuts to 2000.
    const float share = carDriveType == CarDriveType::FourWheelDrive ? 0.25f : 0.5f;
    const float thrust = Thrust(accel, CurrentTorque) * share;
    for (int i = 0; i < kWheels; ++i)
      if (WheelCollider* wheel = WheelColliders[static_cast<size_t>(i)].Get(); wheel && Driven(i))
        wheel->SetMotorTorque(MotorActualTorque(*wheel, thrust));
  }
  const Vector3 velocity = body ? body->Velocity() : Vector3(0.0f);
  // The speed test keeps a nearly still car, whose direction of travel means little, from counting
  // as rolling forwards.
  const bool rollingForward = CurrentSpeed() > 5.0f && engine::Vec3::Angle(GetTransform().Forward(), velocity) < 50.0f;
  for (auto& handle : WheelColliders) {
    WheelCollider* wheel = handle.Get();
    if (!wheel) continue;
    if (rollingForward) {
      wheel->SetBrakeTorque(BrakeTorque * footbrake);
    } else if (footbrake > 0.0f) {
      wheel->SetBrakeTorque(0.0f);
      // Below about 5 mph the brake turns into reverse. The brake torque is released first, or the
      // wheels would be held against the motor. This reaches all four wheels, whatever
      // carDriveType says.
      wheel->SetMotorTorque(MotorActualTorque(*wheel, -ReverseTorque * footbrake));
    }
  }
}

// Turns the velocity along with the body so that the car slides less. With SteerHelper 0.5, a
// heading that goes from 30 to 32 degrees turns the velocity by 1 degree.
void CarController::SteerHelp() {
  for (auto& handle : WheelColliders) {
    WheelHit hit;
    WheelCollider* wheel = handle.Get();
    // One missing or airborne wheel ends the help before OldRotation is updated, so the first
    // grounded call compares against the heading from before the jump.
    if (!wheel || !wheel->GetGroundHit(hit) || hit.normal == Vector3(0.0f)) return;
  }
  const float heading = GetTransform().EulerAngles().y;
  // Ignores large jumps, such as a respawn, a long flight or the wrap from 359 to 1 degree, which
  // would otherwise swing the velocity round.
  if (std::fabs(OldRotation - heading) < 10.0f)
    if (engine::Rigidbody* body = Rigidbody.Get()) {
      const float turn = (heading - OldRotation) * SteerHelper;
      SetVelocitySafe(*body, engine::Quat::AngleAxis(turn, engine::Vec3::Up()) * body->Velocity());
    }
  OldRotation = heading;
}

void CarController::CapSpeed() {
  engine::Rigidbody* body = Rigidbody.Get();
  if (!body) return;
  const float factor = speedType == SpeedType::MPH ? kMetresPerSecondToMph : kMetresPerSecondToKph;
  const Vector3 velocity = body->Velocity();
  const float speed = engine::Vec3::Magnitude(velocity) * factor;
  // Keeps the direction and shortens the vector. In MPH with a MaxSpeed of 50, anything faster is
  // set to 50 / 2.237, about 22.4 metres per second.
  if (speed > MaxSpeed() && speed > 0.0f) SetVelocitySafe(*body, engine::Vec3::Normalize(velocity) * (MaxSpeed() / factor));
}

// Places the speed within the current gear's slice of the range and eases towards it. With 5
// gears, GearNum 2 and a speed factor of 0.5, the slice is 0.4 to 0.6 and wanted is 0.5. With
// RevRangeBoundary 1, low is 0.64 and high is 1, so a settled GearFactor gives Revs 0.82.
void CarController::CalculateRevs() {
  const int n = NoOfGears > 0 ? NoOfGears : 1;
  const float step = 1.0f / static_cast<float>(n);
  const float speedFactor = MaxSpeed() > 0.0f ? std::fabs(CurrentSpeed() / MaxSpeed()) : 0.0f;
  const float wanted = engine::Mathf::InverseLerp(step * static_cast<float>(GearNum),
                                                  step * static_cast<float>(GearNum + 1), speedFactor);
  GearFactor = engine::Mathf::Lerp(GearFactor, wanted, engine::Time::DeltaTime() * 5.0f);
  auto curve = [](float x) { return 1.0f - (1.0f - x) * (1.0f - x); };
  auto unclamped = [](float a, float b, float t) { return (1.0f - t) * a + t * b; };
  const float gear = static_cast<float>(GearNum) / static_cast<float>(n);
  const float low = unclamped(0.0f, RevRangeBoundary, curve(gear));
  const float high = unclamped(RevRangeBoundary, 1.0f, gear);
  Revs = unclamped(low, high, GearFactor);
}

// Moves at most one gear per call, because both limits are taken from the gear held on entry. With
// 5 gears, a speed factor of 0.5 in gear 1 passes 0.4 and shifts to 2. GearNum stays within 0 to n
// - 1.
void CarController::GearChanging() {
  const int n = NoOfGears > 0 ? NoOfGears : 1;
  const float f = MaxSpeed() > 0.0f ? std::fabs(CurrentSpeed() / MaxSpeed()) : 0.0f;
  const float up = static_cast<float>(GearNum + 1) / static_cast<float>(n);
  const float down = static_cast<float>(GearNum) / static_cast<float>(n);
  if (GearNum > 0 && f < down) --GearNum;
  if (f > up && GearNum < n - 1) ++GearNum;
}

void CarController::AddDownForce() {
  if (!GetGameObject().ActiveInHierarchy()) return;
  WheelCollider* wheel = WheelColliders[0].Get();
  engine::Rigidbody* body = wheel ? wheel->AttachedRigidbody() : nullptr;
  // Presses along the car's own down axis and grows with speed: a Downforce of 100 at 20 metres
  // per second gives 2000.
  if (body) body->AddForce(-GetTransform().Up() * Downforce * engine::Vec3::Magnitude(body->Velocity()));
}

void CarController::CheckForWheelSpin() {
  Skidding = false;
  for (int i = 0; i < kWheels; ++i) {
    WheelCollider* wheel = WheelColliders[static_cast<size_t>(i)].Get();
    ::QVX::Garage::WheelEffects* effects = WheelEffects[static_cast<size_t>(i)].Get();
    if (!wheel || !effects) continue;
    WheelHit hit;
    wheel->GetGroundHit(hit);  // zero slips while airborne
    // Forward slip has its own fixed limit, while the sideways limit is SlipLimit, which the easy
    // settings raise from 0.3 to 10.
    if (std::fabs(hit.forwardSlip) >= 3.0f || std::fabs(hit.sidewaysSlip) >= SlipLimit) {
      Skidding = true;
      effects->EmitTyreSmoke();
      bool anyPlaying = false;
      // One skid sound per car is enough, so a wheel starts its own when no wheel is playing. The
      // smoke has no such limit.
      for (auto& other : WheelEffects)
        if (other && other->PlayingAudio) anyPlaying = true;
      if (!anyPlaying) effects->PlayAudio();
      continue;
    }
    effects->StopAudio();
  }
}

float CarController::ForwardSlipOf(int wheel) const {
  WheelHit hit;
  if (WheelCollider* w = WheelColliders[static_cast<size_t>(wheel)].Get()) w->GetGroundHit(hit);
  return hit.forwardSlip;
}

void CarController::TractionControlStep() {
  // Adjusts CurrentTorque once for each driven wheel, so a four-wheel drive car with
  // TractionControl 1 can gain or lose up to 40 per Move.
  for (int i = 0; i < kWheels; ++i)
    if (Driven(i) && WheelColliders[static_cast<size_t>(i)]) AdjustTorque(ForwardSlipOf(i));
}

void CarController::AdjustTorque(float forwardSlip) {
  // The sign is tested before subtracting, so the torque can dip just below zero. From 5 a
  // slipping wheel takes it to -5, and the next call raises it to 5 again.
  if (forwardSlip >= SlipLimit && CurrentTorque >= 0.0f) {
    CurrentTorque -= 10.0f * TractionControl;
  } else {
    CurrentTorque += 10.0f * TractionControl;
    if (CurrentTorque > FullTorqueOverAllWheels) CurrentTorque = FullTorqueOverAllWheels;
  }
}

// Hitting another car ends a boost and leaves this one creeping forwards at unit speed without
// spin. Contacts with scenery or with the car's own colliders change nothing here.
void CarController::OnCollisionEnter(const engine::Collision& collision) {
  engine::Collider* other = collision.collider.Get();
  if (!other || !IsBoosting()) return;
  CarController* car = BasicFunctions::GetParentCarController(&other->GetTransform());
  if (!car || car == this) return;
  engine::Debug::Log("Disable boost for " + GetGameObject().Name());
  actualBoostTime = 0.0f;
  if (engine::Rigidbody* body = Rigidbody.Get()) {
    body->SetVelocity(engine::Vec3::Normalize(GetTransform().Forward()));
    body->SetAngularVelocity(Vector3(0.0f));
  }
}

// Repeats the AI lookup so that it also works before AwakeExtended. A null target still switches
// Driving on, and Update then picks a waypoint if there are any.
void CarController::SetTarget(engine::GameObject* target) {
  Target.Reset(target);
  if (!carAIControl) carAIControl.Reset(GetGameObject().GetComponent<CarAIControl>());
  if (CarAIControl* ai = carAIControl.Get()) ai->Driving = true;
}

void CarController::EnableBoost() {
  if (boostAllowed) actualBoostTime = boostTime;
}

void CarController::ReloadCarInLastCheckPoint() {
  // The lift of 2 units lets the car drop onto the track instead of starting inside it.
  GetTransform().SetPosition(lastRestorePosition + engine::Vec3::Up() * 2.0f);
  GetTransform().SetRotation(engine::Quat::LookRotation(lastRestoreDirection));
  if (engine::Rigidbody* body = Rigidbody.Get()) {
    body->SetVelocity(Vector3(0.0f));
    body->SetAngularVelocity(Vector3(0.0f));
  }
  // Without this the teleport would look like movement to the next ApplyDrive and could pick the
  // wrong braking case.
  prevpos = GetTransform().Position();
  RestoreCar();
}

// A disabled component counts as none, so such a car ignores ForceHit and reports a damage level
// of 0.
DestructibleObject* CarController::Damage() const {
  auto* damage = GetGameObject().GetComponent<DestructibleObject>();
  return damage && damage->Enabled() ? damage : nullptr;
}

void CarController::RestoreCar() {
  if (DestructibleObject* damage = Damage()) damage->Restore();
  CreateFakeWheels();
  if (engine::GameObject* hubs = WheelsHubs.Get()) hubs->SetActive(true);
  for (auto& wheel : fakeWheelList)
    if (wheel) wheel->SetActive(false);
}

void CarController::DestroyCar() {
  // A second call while wrecked would snap the loose wheels back to the car, so it stops here.
  if (GetDestroyed()) return;
  CreateFakeWheels();
  if (engine::GameObject* hubs = WheelsHubs.Get()) hubs->SetActive(false);
  for (size_t i = 0; i < fakeWheelList.size() && i < WheelMeshes.size(); ++i) {
    engine::GameObject* loose = fakeWheelList[i].Get();
    engine::GameObject* mesh = WheelMeshes[i].Get();
    if (!loose) continue;
    loose->SetActive(true);
    if (!mesh) continue;
    // Hiding the hubs does not move the meshes, so their pose is still right to copy.
    loose->GetTransform().SetPositionAndRotation(mesh->GetTransform().Position(), mesh->GetTransform().Rotation());
    loose->GetTransform().SetLocalScale(mesh->GetTransform().LossyScale());
  }
}

// The hidden hubs are the wrecked state. A car without a WheelsHubs object therefore reports
// false.
bool CarController::GetDestroyed() const {
  engine::GameObject* hubs = WheelsHubs.Get();
  return hubs && !hubs->ActiveSelf();
}

void CarController::CreateFakeWheels() {
  // The wheels are built once and reused for later wrecks. They live in a container apart from the
  // car, so they do not follow it.
  if (!fakeWheelList.empty()) return;
  // All four copies take their mesh and materials from this one wheel. Without it they are still
  // created, just with nothing to draw.
  engine::GameObject* model = Generics::GetGameObjectInChildsByName(&GetTransform(), "CarWheelFrontRight");
  engine::Transform* container = &Generics::CreateContainerIfNotExists("_FAKE_WHEELS")->GetTransform();
  for (int i = 0; i < kWheels; ++i) {
    engine::GameObject* loose = engine::GameObject::Create("CarWheelFrontRight", container);
    if (model) {
      if (auto* filter = model->GetComponent<engine::MeshFilter>())
        loose->AddComponent<engine::MeshFilter>()->SetSharedMesh(filter->SharedMeshPointer());
      if (auto* renderer = model->GetComponent<engine::MeshRenderer>())
        loose->AddComponent<engine::MeshRenderer>()->SetSharedMaterials(renderer->SharedMaterials());
    }
    loose->AddComponent<engine::Rigidbody>();
    if (!loose->GetComponent<engine::Collider>()) loose->AddComponent<WheelCollider>();
    loose->SetActive(false);
    fakeWheelList.emplace_back(loose);
  }
}

void CarController::ForceHit() {
  if (DestructibleObject* damage = Damage()) damage->Hit(1.0f, 1.0f, "ForceHit");
}

float CarController::GetDamageLevel() const {
  DestructibleObject* damage = Damage();
  return damage ? damage->GetDamageLevel() : 0.0f;
}

void CarController::SetSceneTimeType(bool day) {
  for (auto* handle : {&Lights, &HeadlightLeftSpot, &HeadlightRightSpot})
    if (engine::GameObject* o = handle->Get()) o->SetActive(!day);
}

bool CarController::GetAllWheelsInTheAir() const {
  for (const auto& handle : WheelColliders)
    if (WheelCollider* wheel = handle.Get(); wheel && wheel->IsGrounded()) return false;
  // A car with no wheel colliders bound also counts as airborne.
  return true;
}

void CarController::SetPartsEnabled(bool on) {
  if (engine::Transform* parts = GetTransform().Find("Parts")) parts->GetGameObject().SetActive(on);
}

void CarController::HideDriver() {
  if (engine::GameObject* driver = Driver.Get()) driver->SetActive(false);
}

// Advances the car when it reaches the waypoint it was heading for. Another waypoint leaves the
// index alone but still adds to numWayPointsPassed.
void CarController::ChangeWayPoint(WayPoint& waypoint) {
  CarStats* stats = GetGameObject().GetComponent<CarStats>();
  if (stats) ++stats->numWayPointsPassed;
  CarManager* manager = CarManager::Singleton.Get();
  const int count = manager ? manager->WayPointCount() : 0;
  if (count == 0) return;
  WayPoint* current = manager->WayPointAt(actualWayPointIndex);
  if (current == &waypoint) {
    // Wraps round for laps: with five waypoints, 4 is followed by 0.
    actualWayPointIndex = (actualWayPointIndex + 1) % count;
    WayPoint* next = manager->WayPointAt(actualWayPointIndex);
    if (next) SetTarget(&next->GetGameObject());
    if (stats) stats->lastDistanceToTargetSaved = stats->DistanceToTarget();
    Vector3 restore = waypoint.GetTransform().Position();
    // Keeps the car's own height, since a waypoint may stand above or below the road.
    restore.y = GetTransform().Position().y;
    lastRestorePosition = restore;
    lastRestoreDirection = waypoint.realDirection;
  } else if (stats) {
    stats->lastDistanceToTargetSaved = stats->DistanceToTarget() - 1.0f;
  }
}

}  // namespace QVX::Garage
