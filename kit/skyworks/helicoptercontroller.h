#pragma once
// The arcade helicopter: an engine force wound up and down by the player, lift that
// fades to nothing at maximunHeight, a two-axis stick that recentres by itself and
// gives the forward push and the turn, and a visual lean of the body.
#include <vector>

#include "kit/foundations/genericrotator.h"
#include "kit/foundations/genericvehiclecontroller.h"
#include "kit/foundations/isgroundeddetector.h"

namespace engine {
class AudioSource;
class Rigidbody;
}  // namespace engine

namespace QVX::Skyworks {

class HelicopterController : public QVX::Generic::GenericVehicleController {
 public:
  engine::Handle<engine::Rigidbody> mainRigidBody;
  std::vector<engine::Handle<QVX::Generic::GenericRotator>> rotorList;
  float forwardForce = 9.0f;
  float turnForce = 3.0f;
  float lateralLeanIntensityPercent = 1.5f;
  float lateralLeanIntensity = 30.0f;
  float forwardTiltIntensity = 20.0f;
  float maximunHeight = 40.0f;
  float turnForcePercent = 1.5f;
  engine::Handle<engine::AudioSource> actualAudioSource;
  float actualEngineForce = 0.0f;
  engine::Vector2 actualMovement{0.0f};  // the stick: x turn, y forward, each in [-1, 1]
  engine::Vector2 actualLean{0.0f};
  float actualTurn = 0.0f;
  bool accelerateButton = false, brakeButton = false, toLeftButton = false, toRightButton = false;
  bool upWardButton = false, downWardButton = false, toTurnRight = false, toTurnLeft = false;
  engine::Handle<QVX::Basics::IsGroundedDetector> isGroundedDetector;

  float EngineForce() const { return actualEngineForce; }
  void SetEngineForce(float force) { actualEngineForce = force; }
  bool IsOnGround() const;

  void AwakeExtended() override;
  void Start() override;
  void Update() override;
  void FixedUpdate() override;

 private:
  void ReadCommands();
  engine::Rigidbody* Body() const;
};

}  // namespace QVX::Skyworks
