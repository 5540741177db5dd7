#pragma once
// The aerodynamic plane: throttle and engine power, lift growing with the square of
// forward speed and gone at m_ZeroLiftSpeed, drag growing with speed, the velocity
// swung towards the nose, control torques from roll, pitch and yaw, auto-levelling and
// a banked turn.
#include <vector>

#include "kit/foundations/genericvehiclecontroller.h"

namespace engine {
class Rigidbody;
class WheelCollider;
}  // namespace engine

namespace QVX::Skyworks {

class PlaneController : public QVX::Generic::GenericVehicleController {
 public:
  float maxRollAngle = 80.0f;
  float maxPitchAngle = 80.0f;
  float m_MaxEnginePower = 40.0f;
  float m_Lift = 0.002f;
  float m_ZeroLiftSpeed = 300.0f;
  float m_RollEffect = 1.0f;
  float m_PitchEffect = 1.0f;
  float m_YawEffect = 0.2f;
  float m_BankedTurnEffect = 0.5f;
  float m_AerodynamicEffect = 0.02f;
  float m_AutoTurnPitch = 0.5f;
  float m_AutoRollLevel = 0.2f;
  float m_AutoPitchLevel = 0.2f;
  float m_AirBrakesEffect = 3.0f;
  float m_ThrottleChangeSpeed = 0.3f;
  float m_DragIncreaseFactor = 0.001f;

  float roll = 0.0f, pitch = 0.0f, throttle = 0.0f;  // accumulated commands, never recentred
  bool airBrakes = false;

  float Altitude() const { return altitude_; }
  float Throttle() const { return throttle_; }
  bool AirBrakes() const { return airBrakes_; }
  float ForwardSpeed() const { return forwardSpeed_; }
  float EnginePower() const { return enginePower_; }
  float MaxEnginePower() const { return m_MaxEnginePower; }
  float RollAngle() const { return rollAngle_; }    // radians
  float PitchAngle() const { return pitchAngle_; }  // radians
  float RollInput() const { return rollInput_; }
  float PitchInput() const { return pitchInput_; }
  float YawInput() const { return yawInput_; }
  float ThrottleInput() const { return throttleInput_; }

  void AwakeExtended() override;
  void Start() override;
  void FixedUpdate() override;

  // One flight step with these inputs.
  void Move(float rollInput, float pitchInput, float yawInput, float throttleInput, bool airBrakesOn);
  void Immobilize() { m_Immobilized = true; }
  void Reset() { m_Immobilized = false; }

 private:
  void CalculateRollAndPitchAngles();
  void AutoLevel();
  void CalculateForwardSpeed();
  void ControlThrottle();
  void CalculateDrag();
  void CaluclateAerodynamicEffect();
  void CalculateLinearForces();
  void CalculateTorque();
  void CalculateAltitude();

  float m_OriginalDrag = 0.0f;
  float m_OriginalAngularDrag = 0.0f;
  float m_AeroFactor = 0.0f;
  bool m_Immobilized = false;
  float m_BankedTurnAmount = 0.0f;
  engine::Handle<engine::Rigidbody> m_Rigidbody;
  std::vector<engine::Handle<engine::WheelCollider>> m_WheelColliders;

  float altitude_ = 0.0f, throttle_ = 0.0f, forwardSpeed_ = 0.0f, enginePower_ = 0.0f;
  float rollAngle_ = 0.0f, pitchAngle_ = 0.0f;
  float rollInput_ = 0.0f, pitchInput_ = 0.0f, yawInput_ = 0.0f, throttleInput_ = 0.0f;
  bool airBrakes_ = false;
};

}  // namespace QVX::Skyworks
