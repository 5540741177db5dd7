#pragma once
// Drives a car towards its target: slows where caution asks (sharp turns, the target
// close), wanders a little by Perlin noise, looks ahead and to the sides with capsule
// casts to avoid other cars and walls, reverses out when stuck and then follows a
// navigation agent for a while. The difficulty sets its torque and speed.
#include <functional>

#include "platform/core/core.h"

namespace engine {
class NavMeshAgent;
class Rigidbody;
struct RaycastHit;
}  // namespace engine

namespace QVX::Garage {

class CarController;

class CarAIControl : public engine::Behaviour {
 public:
  enum class BrakeConditionType { NeverBrake = 0, TargetDirectionDifference = 1, TargetDistance = 2 };
  static constexpr float kStuckDistance = 0.01f;
  static constexpr float kStuckTime = 2.0f;
  static constexpr float kReverseTime = 2.0f;
  static constexpr float kAgentTime = 4.0f;
  static constexpr float kAgentSpeed = 4.0f;
  static constexpr float kCastRadius = 2.0f;

  bool advancedAIEnabled = true;
  bool closedCircuitsAI = true;
  engine::Vector3 lastPosition{0.0f};
  float timeInTheSamePosition = 0.0f;
  float counterToGoBackBecauseWeWasFreezed = 0.0f;
  float timeInSpecialAvoid = 0.0f;
  bool aminorate = false;
  float timeBetweenFrontalDecisions = 0.0f;
  float timeSinceLastForceAvoid = 0.0f;
  engine::Handle<engine::GameObject> frontalShape;
  float timeBetweenLateralDecisions = 0.0f;
  float timeBetweenTryintToHitAnObstacle = 0.0f;
  engine::Handle<engine::GameObject> rightShape, leftShape;
  bool usingNavMeshAllowed = false;
  float counterUsingNavMesh = 0.0f;
  engine::Handle<engine::GameObject> goForAgent;
  engine::Handle<engine::NavMeshAgent> agent;
  engine::Handle<engine::GameObject> targetShape;
  float agressivityFactor = 50.0f;
  float insanityFactor = 10.0f;
  bool debug = false;
  bool debugShapes = false;
  float CautiousSpeedFactor = 0.05f;
  float CautiousMaxAngle = 50.0f;
  float CautiousMaxDistance = 100.0f;
  float CautiousAngularVelocityFactor = 30.0f;
  float SteerSensitivity = 0.05f;
  float AccelSensitivity = 0.04f;
  float BrakeSensitivity = 1.0f;
  float LateralWanderDistance = 3.0f;
  float LateralWanderSpeed = 0.1f;
  float AccelWanderAmount = 0.1f;
  float AccelWanderSpeed = 0.1f;
  BrakeConditionType BrakeCondition = BrakeConditionType::TargetDistance;
  bool Driving = false;
  bool StopWhenTargetReached = false;
  float ReachTargetThreshold = 2.0f;
  bool specialTargetAngleFix = true;
  float RandomPerlin = 0.0f;
  engine::Handle<CarController> carController;
  float AvoidOtherCarTime = 0.0f;
  float AvoidOtherCarSlowdown = 1.0f;
  float AvoidPathOffset = 0.0f;
  engine::Handle<engine::Rigidbody> Rigidbody;

  // The noise the wander reads; tests put their own in.
  std::function<float(float, float)> perlinNoise;

  CarAIControl();
  void Awake() override;
  void Start() override;
  void Update() override;
  void FixedUpdate() override;

  // The speed this step aims for (the car's units) towards the aim point's target.
  float DesiredSpeed(const engine::Vector3& forward) const;

 private:
  void AdvancedAI();
  void LateralCheck();
  void LateralDecision(const engine::RaycastHit& hit);
  void FrontalCheck();
  void ObstacleRule(const engine::Transform& obstacle, float direction);
  void WallRule(const engine::Vector3& point);
  void Offset(float d, float bearing, float direction);
  bool CastFrom(const engine::Vector3& from, const engine::Vector3& direction, float length,
                engine::RaycastHit& hit, engine::Handle<engine::GameObject>& shape) const;
  CarController* OtherCar(const engine::RaycastHit& hit) const;
  bool AgentUsable() const;
};

}  // namespace QVX::Garage
