/*
 * Holds the car's tuning, its handles to the scene and its running state, nearly all of it public
 * so that other components can read or set it. Move is the one entry for driving, and the private
 * steps it calls share CurrentTorque, GearNum, GearFactor and OldRotation from call to call, so
 * they depend on its order. The handles are filled by AwakeExtended and Load and may be empty,
 * which is why the methods test them before use.
 */
#pragma once
// A four-wheel car on wheel colliders. Input (buttons, keys or tilt) or the car AI
// becomes steering, motor and brake torque; a gearbox that only shapes the engine's
// revs, traction control, a steer helper, a speed cap, a super brake, boosts and a
// first push. It also wrecks (loose wheels shown) and restores.
#include <array>
#include <string>
#include <vector>

#include "kit/foundations/genericvehiclecontroller.h"
#include "platform/input/keycode.h"

namespace engine {
class Rigidbody;
class WheelCollider;
}  // namespace engine

namespace QVX::Garage {

class CarAIControl;
class DestructibleObject;
class WayPoint;
class WheelEffects;

class CarController : public QVX::Generic::GenericVehicleController {
 public:
  enum class CarDriveType { FrontWheelDrive = 0, RearWheelDrive = 1, FourWheelDrive = 2 };
  enum class SpeedType { MPH = 0, KPH = 1 };
  static constexpr float k_ReversingThreshold = 0.01f;
  static constexpr float kMetresPerSecondToMph = 2.23693633f;
  static constexpr float kMetresPerSecondToKph = 3.6f;
  // Applies in both directions, and also brings an infinite CurrentTorque down to something a
  // wheel can take.
  static constexpr float kMaxWheelTorque = 2000.0f;
  static constexpr int kWheels = 4;  // 0 front right, 1 front left, 2 rear right, 3 rear left

  CarController();

  bool Skidding = false;
  // Brake pedal as a positive 0..1, although Move receives braking as a negative number.
  float BrakeInput = 0.0f;
  // CarAudio reads this for pitch and for the blend of low and high sounds.
  float Revs = 0.0f;
  float AccelInput = 0.0f;
  float maxRPM = 3000.0f;
  float autoTorqueToMatchRPM = 200.0f;
  float SuperBrakeSpeed = 2.0f;
  // LateUpdate writes prevpos and fwd, and ApplyDrive writes newpos and movement from them.
  engine::Vector3 movement{0.0f}, prevpos{0.0f}, newpos{0.0f}, fwd{0.0f};
  float directionalInputSentitity = 1.0f;
  engine::KeyCode reloadCharacterKeyCode = engine::KeyCode::E;
  engine::KeyCode handbrakeCharacterKeyCode = engine::KeyCode::Space;
  bool firstAccelerationAllowed = false;
  float firstAccelerationForce = 100.0f;
  bool boostAllowed = false;
  float boostTime = 0.0f;
  float boostForce = 100.0f;
  // Seconds of boost left; zero or less means none.
  float actualBoostTime = 0.0f;
  float h = 0.0f, v = 0.0f, handbrake = 0.0f;
  bool showInGameHudManagerWarning = true;
  std::string skidmarkSmokePrefab, carDamageSmokePrefab, carDamageFirePrefab;  // template names
  bool debug = false;
  CarDriveType carDriveType = CarDriveType::FourWheelDrive;
  engine::Vector3 CentreOfMassOffset{0.0f};
  float MaximumSteerAngle = 10.0f;
  float SteerHelper = 1.0f;
  float TractionControl = 1.0f;
  float TopSpeed = 100.0f;
  // The ceiling for CurrentTorque. PlayerControl replaces it with a multiple of BaseMaxTorque
  // under the easy settings.
  float FullTorqueOverAllWheels = 2500.0f;
  float ReverseTorque = 500.0f;
  // Load overwrites this, so a value set before loading has no effect.
  float MaxHandbrakeTorque = 0.0f;
  float BrakeTorque = 20000.0f;
  float Downforce = 100.0f;
  SpeedType speedType = SpeedType::MPH;
  int NoOfGears = 5;
  // At 1 the top of the rev range is 1 in every gear, and gear changes move just the bottom of it.
  float RevRangeBoundary = 1.0f;
  float SlipLimit = 0.3f;
  bool driveAllowed = true;
  bool lockedTo2D = false;
  bool alternateAxis = false;
  bool manual2DRotationAllowedIn = false;
  int index = -1;
  engine::Handle<engine::GameObject> WheelsHubs;
  std::array<engine::Handle<engine::WheelCollider>, kWheels> WheelColliders;
  std::array<engine::Handle<engine::GameObject>, kWheels> WheelMeshes;
  std::array<engine::Handle<::QVX::Garage::WheelEffects>, kWheels> WheelEffects;
  // Stays empty until the first wreck or restore.
  std::vector<engine::Handle<engine::GameObject>> fakeWheelList;
  std::array<engine::Quaternion, kWheels> WheelMeshLocalRotations{};
  std::array<engine::Vector3, kWheels> WheelMeshLocalPositions{};
  float SteerAngle = 0.0f;
  // Counts from 0, so the top gear is NoOfGears - 1.
  int GearNum = 0;
  float GearFactor = 0.0f;
  float OldRotation = 0.0f;
  // Total for the driven wheels before throttle and split. It is infinite for a moment after a
  // super brake.
  float CurrentTorque = 0.0f;
  engine::Handle<engine::Rigidbody> Rigidbody;
  engine::Handle<engine::GameObject> Lights, HeadlightLeftSpot, HeadlightRightSpot;
  bool haveToLoad = true;
  engine::Handle<engine::GameObject> Target;
  int actualWayPointIndex = 0;
  engine::Handle<CarAIControl> carAIControl;
  float BaseMaxTorque = 0.0f;
  float SpecialSpeedMultiplier = 1.0f;
  // Divides the easy settings' speed multiplier, so higher is slower and 0 stops the car.
  float speedLimiter = 1.0f;
  float extraSpeedLimiter = 0.0f;
  engine::Vector3 lastRestorePosition{0.0f};
  engine::Vector3 lastRestoreDirection{0.0f, 0.0f, 1.0f};
  engine::Handle<engine::GameObject> Driver;

  float CurrentSpeed() const;  // miles per hour
  // In the unit of speedType, not metres per second: a TopSpeed of 100 with a multiplier of 1.25
  // is 125.
  float MaxSpeed() const { return SpecialSpeedMultiplier * TopSpeed; }
  float CurrentSteerAngle() const { return SteerAngle; }

  void AwakeExtended() override;
  void Update() override;
  void LateUpdate() override;
  void OnCollisionEnter(const engine::Collision& collision) override;

  void Move(float steer, float accel, float footbrake, float handbrakeInput);
  void SetTarget(engine::GameObject* target);
  engine::GameObject* GetActualTarget() const { return Target.Get(); }
  int GetActualWayPointIndex() const { return actualWayPointIndex; }
  int Index() const { return index; }
  void SetIndex(int i) { index = i; }
  void EnableBoost();
  bool IsBoosting() const { return boostAllowed && actualBoostTime > 0.0f; }
  void ReloadCarInLastCheckPoint();
  void RestoreCar();
  void DestroyCar();
  bool GetDestroyed() const;
  void ForceHit();
  float GetDamageLevel() const;
  void SetSceneTimeType(bool day);
  bool GetAllWheelsInTheAir() const;
  void SetPartsEnabled(bool on);
  void HideDriver();
  void ChangeWayPoint(WayPoint& waypoint);

  // The torque a wheel gets: within the wheel's limit, and pulled back once the wheel
  // spins beyond maxRPM either way.
  float MotorActualTorque(const engine::WheelCollider& wheel, float torque) const;

 private:
  void Load();
  void PlayerControl();
  void ApplyDrive(float accel, float footbrake);
  void SteerHelp();
  void CapSpeed();
  void CalculateRevs();
  void GearChanging();
  void AddDownForce();
  void CheckForWheelSpin();
  void TractionControlStep();
  void AdjustTorque(float forwardSlip);
  bool Driven(int wheel) const;
  void CreateFakeWheels();
  DestructibleObject* Damage() const;
  float ForwardSlipOf(int wheel) const;

  // Keeps the missing HUD warning to one log line per car, as Update would otherwise repeat it
  // each frame.
  bool hudWarned_ = false;
};

}  // namespace QVX::Garage
