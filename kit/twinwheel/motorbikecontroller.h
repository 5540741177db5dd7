#pragma once
// The motorbike: two wheel colliders it makes itself (a steering front wheel and a
// driven rear wheel), an engine with revs and the torque curve, an automatic gearbox
// of reverse and five gears, a turbo that lifts the front into a wheelie, a visual
// lean, and a suspension that moves the wheel axles.
#include <array>
#include <vector>

#include "kit/foundations/genericvehiclecontroller.h"
#include "kit/twinwheel/motorbikewheel.h"
#include "platform/physics/wheelfrictioncurve.h"

namespace engine {
class AudioSource;
class Rigidbody;
struct AudioClip;
}  // namespace engine

namespace QVX::Twinwheel {

class MotorbikeController : public QVX::Generic::GenericVehicleController {
 public:
  bool isGrounded = false;  // the last processed wheel touched ground
  engine::Quaternion SteerRotation{1, 0, 0, 0};
  engine::Quaternion rotationDeltaA{1, 0, 0, 0}, rotationDeltaB{1, 0, 0, 0};
  float speed = 0.0f;  // rigid-body speed x 4
  float curTorque = 100.0f;
  float powerShift = 100.0f;
  bool shift = false;
  int actualGear = 1;
  float engineRPM = 0.0f;
  int engineWheels = 0;
  bool floorContact = false;
  int currentWheel = 0;
  float engineRotation = 0.0f;
  bool brake = false;
  bool shifting = false;  // the turbo is on
  float slip = 0.0f;
  bool changeGear = false;
  float timeBeforeChangeGear = 0.0f;
  float wantedRPM = 0.0f;
  float inverseRotation = 0.0f;
  float wheelieRotation = 0.0f;
  bool crashed = false;
  engine::Handle<engine::Rigidbody> myRigidbody;
  std::vector<MotorbikeWheel> wheelList;  // front, rear
  int wheelIndex = 0;
  engine::Handle<engine::AudioSource> actualAudioSource;
  bool accelerateButton = false, brakeButton = false, toleftButton = false, toRightButton = false;
  float stiffness = 1.0f;
  float speedBeforeTorque = 10.0f;
  float actualTorque = 0.0f;
  float rpm = 0.0f;
  float actualAcceleration = 0.0f;  // -100 .. 100
  float actualWheelie = 0.0f;
  std::array<float, 6> gearList{-15.0f, 12.0f, 7.0f, 5.0f, 4.0f, 3.0f};  // 0 is reverse
  engine::Vector3 gearsBase{0.0f, -0.5f, 0.0f};  // centre of mass while riding
  bool automaticGears = true;
  float decreaseGearRPM = 1500.0f;
  float increaseGearRPM = 4000.0f;
  float RPMWhenMotorbikeIsIdle = 700.0f;
  float shiftChangeForce = 150.0f;
  engine::Handle<engine::AudioSource> drivingSound, crashingSound, turboSound, gearChangeSound;
  float steerA = 0.0f;  // command: -1, 0, 1
  float steerB = 0.0f;  // smoothed
  float wheelRadius = 0.3f;
  float wheelWeight = 1000.0f;
  float wheelDistance = 0.2f;  // suspension travel
  bool crashingAllowed = true;
  float speedToCrash = 60.0f;
  float timeToRestoreAfterACrash = 5.0f;
  engine::Handle<engine::GameObject> MainBody, bikeSteer, frontWheel, backWheel, bikeFrontal, bikeBack;
  float enginePower = 120.0f;
  float engineLimit = 6000.0f;
  float brakeForce = 8000.0f;
  float accelerationAndBrakeSpeed = 400.0f;
  float slipBrakeForce = 3.0f;
  float maxSteerAngle = 30.0f;
  float maxAllowedTurn = 1.5f;
  float springForce = 35000.0f;
  float damperForce = 4000.0f;
  float maxWheelie = 40.0f;
  float wheelieSpeed = 30.0f;

  float Speed() const { return speed; }
  float Steer() const { return steerA; }
  bool CrashState() const { return crashed; }
  void SetCrashState(bool value) { crashed = value; }
  bool GetIsGrounded() const { return isGrounded; }
  bool GetCameraUpdateAllowed() override { return !crashed; }
  float GearRatio() const { return gearList[static_cast<size_t>(actualGear)]; }

  void AwakeExtended() override;
  void Update() override;
  void OnCollisionEnter(const engine::Collision& collision) override;

  void ShiftUp();
  void ShiftDown();

 private:
  void MakeWheel(engine::GameObject* mesh, engine::GameObject* axle, bool drive, float maxSteer);
  engine::WheelFrictionCurve Friction(engine::WheelFrictionCurve curve, float asymptoteValue, float extremumSlip,
                                      float asymptoteSlip) const;
  void Controls();
  void Steering();
  void Wheelie();
  void Gears();
  void Wheels();
  void Turbo();
  void Suspension(MotorbikeWheel& w, bool rear);
  void Engine();
  void Torque();
  void Sound();
};

}  // namespace QVX::Twinwheel
