/*
 * Drives a car towards its current target by turning distances and angles into Move inputs each
 * physics step. FixedUpdate picks the point to aim at, from the target itself or from a navigation
 * agent that runs ahead, then derives speed and steering from it. AdvancedAI notices a stuck car
 * and casts to the sides and the front; its findings reach the driving code through shared fields
 * such as AvoidPathOffset, AvoidOtherCarTime and the car's speedLimiter. Update separately scales
 * the car's torque and speed by difficulty.
 */
#include "kit/garage/caraicontrol.h"

#include <algorithm>
#include <cmath>

#include "kit/foundations/basicfunctions.h"
#include "kit/garage/basicfunctions.h"
#include "kit/garage/carcontroller.h"
#include "kit/garage/gameconfiguration.h"
#include "kit/garage/invissibleobjectforai.h"
#include "kit/garage/specificaiwall.h"
#include "kit/garage/waypoint.h"
#include "kit/garage/waypointdetector.h"
#include "platform/navigation/navmeshagent.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/raycasthit.h"
#include "platform/physics/rigidbody.h"

namespace QVX::Garage {

using engine::Mathf::Clamp;
using engine::Mathf::InverseLerp;
using engine::Vector3;

namespace {
struct Difficulty {
  float torque, speed;
  bool carefree;  // the cautious factors drop to 0
};
// The selected difficulty index picks the row, so the order matters. Row 3 gives five times the
// base torque and 1.25 times the speed.
constexpr Difficulty kDifficulties[] = {
    {1.0f, 1.0f, false}, {1.0f, 1.25f, true}, {3.0f, 1.25f, true},
    {5.0f, 1.25f, true}, {7.0f, 1.25f, true}, {9.0f, 1.25f, true},
};
}  // namespace

CarAIControl::CarAIControl() : perlinNoise(engine::Mathf::PerlinNoise) {}

void CarAIControl::Awake() {
  carController.Reset(GetGameObject().GetComponent<CarController>());
  Rigidbody.Reset(GetGameObject().GetComponent<engine::Rigidbody>());
  // A private row in the noise field, so that cars do not wander in step.
  RandomPerlin = engine::Random::Value() * 100.0f;
  lastPosition = GetTransform().Position();
  if (usingNavMeshAllowed && !goForAgent) {
    // The agent's holder lives outside the car's hierarchy, so the car's own movement does not
    // drag it along. It is placed at the car before it gets the agent.
    engine::Transform* container =
        &QVX::Basics::BasicFunctions::CreateContainerIfNotExists("_CAR_AGENTS")->GetTransform();
    engine::GameObject* holder = engine::GameObject::Create("goForAgent", container);
    holder->GetTransform().SetPosition(GetTransform().Position());
    goForAgent.Reset(holder);
    agent.Reset(holder->AddComponent<engine::NavMeshAgent>());
  }
}

void CarAIControl::Start() {
  // The car may have been added after its AI.
  if (!carController) carController.Reset(GetGameObject().GetComponent<CarController>());
  if (!Rigidbody) Rigidbody.Reset(GetGameObject().GetComponent<engine::Rigidbody>());
}

void CarAIControl::Update() {
  CarController* car = carController.Get();
  const int index = GameConfiguration::SELECTED_DIFFICULTY_INDEX;
  // An index outside the table leaves the car's settings as they are.
  if (!car || index < 0 || index >= static_cast<int>(std::size(kDifficulties))) return;
  const Difficulty& d = kDifficulties[index];
  car->FullTorqueOverAllWheels = d.torque * car->BaseMaxTorque;
  // A larger speedLimiter means a slower car: speed 1.25 with limiter 5 gives a multiplier of
  // 0.25.
  car->SpecialSpeedMultiplier = car->speedLimiter > 0.0f ? d.speed / car->speedLimiter : d.speed;
  if (d.carefree) CautiousSpeedFactor = CautiousMaxDistance = 0.0f;
}

bool CarAIControl::AgentUsable() const {
  engine::NavMeshAgent* a = agent.Get();
  return usingNavMeshAllowed && a && a->IsActiveAndEnabled() && a->IsOnNavMesh();
}

// Blends from full speed to the cautious speed by a caution value. With a maximum of 50, a
// CautiousSpeedFactor of 0.4 and caution 0.5 the result is 35. Without a car or target it is 0.
float CarAIControl::DesiredSpeed(const Vector3& forward) const {
  CarController* car = carController.Get();
  engine::GameObject* target = car ? car->GetActualTarget() : nullptr;
  if (!car || !target) return 0.0f;
  const float max = car->MaxSpeed();
  engine::Rigidbody* body = Rigidbody.Get();
  // Spin is scaled so it can be compared with an angle in degrees; a car that is already turning
  // hard slows as if before a bend.
  const float spin =
      (body ? engine::Vec3::Magnitude(body->AngularVelocity()) : 0.0f) * CautiousAngularVelocityFactor;
  float caution = 0.0f;
  switch (BrakeCondition) {
    case BrakeConditionType::NeverBrake:
      return max;
    case BrakeConditionType::TargetDirectionDifference:
      caution = InverseLerp(0.0f, CautiousMaxAngle,
                            std::max(spin, engine::Vec3::Angle(target->GetTransform().Forward(), forward)));
      break;
    case BrakeConditionType::TargetDistance: {
      const float distance = engine::Vec3::Distance(target->GetTransform().Position(), GetTransform().Position());
      // The limits are reversed on purpose: caution is 0 at CautiousMaxDistance and rises to 1 at
      // the target. The stronger of the two reasons wins.
      caution = std::max(InverseLerp(0.0f, CautiousMaxAngle, spin), InverseLerp(CautiousMaxDistance, 0.0f, distance));
      break;
    }
  }
  return engine::Mathf::Lerp(max, max * CautiousSpeedFactor, caution);
}

void CarAIControl::FixedUpdate() {
  CarController* car = carController.Get();
  if (!car) return;
  engine::GameObject* target = car->GetActualTarget();
  if (!target || !Driving) {
    car->Move(0.0f, 0.0f, 0.0f, 1.0f);
    return;
  }
  const float dt = engine::Time::DeltaTime();
  // Backing out of a stuck spot overrides all other driving. The agent is moved to the car
  // meanwhile, and its time is refilled, so that it leads from the new place afterwards.
  if (counterToGoBackBecauseWeWasFreezed > 0.0f) {
    car->Move(0.0f, -1.0f, -1.0f, -1.0f);
    if (engine::NavMeshAgent* a = agent.Get(); a && usingNavMeshAllowed) {
      a->Warp(GetTransform().Position());
      if (AgentUsable()) counterUsingNavMesh = kAgentTime;
    }
    counterToGoBackBecauseWeWasFreezed -= dt;
    return;
  }
  const engine::Transform& aim = target->GetTransform();
  Vector3 p = aim.Position();
  // While the agent leads, the car chases its simulated position. AdvancedAI does not run then, so
  // its casts, timers and stuck check stand still.
  if (AgentUsable() && counterUsingNavMesh > 0.0f) {
    agent->SetSpeed(kAgentSpeed);
    agent->SetDestination(p);
    p = agent->NextPosition();
    counterUsingNavMesh -= dt;
  } else {
    AdvancedAI();
  }

  engine::Rigidbody* body = Rigidbody.Get();
  Vector3 forward = GetTransform().Forward();
  // Above a tenth of the maximum speed the direction of travel counts, so a sliding car is judged
  // by where it goes. Slower than that, velocity says little and the nose is used.
  if (body && engine::Vec3::Magnitude(body->Velocity()) > car->MaxSpeed() * 0.1f) forward = body->Velocity();
  float desired = DesiredSpeed(forward);
  const float time = engine::Time::GameTime();
  // During the avoidance window the shift replaces the wandering. Otherwise noise from 0 to 1 is
  // mapped to -1 to 1: a value of 0.75 with a LateralWanderDistance of 3 moves the point 1.5 to
  // the target's right.
  if (time < AvoidOtherCarTime) {
    desired *= AvoidOtherCarSlowdown;
    p += aim.Right() * AvoidPathOffset;
  } else {
    p += aim.Right() * ((perlinNoise(time * LateralWanderSpeed, RandomPerlin) * 2.0f - 1.0f) * LateralWanderDistance);
  }
  const float speed = car->CurrentSpeed();
  const float sensitivity = desired < speed ? BrakeSensitivity : AccelSensitivity;
  // With 10 to gain and a sensitivity of 0.04 the input is 0.4; an AccelWanderAmount of 0.1 and
  // noise of 0.5 turn it into 0.38. A negative result means the car is too fast.
  const float accel = Clamp((desired - speed) * sensitivity, -1.0f, 1.0f) *
                      ((1.0f - AccelWanderAmount) + perlinNoise(time * AccelWanderSpeed, RandomPerlin) * AccelWanderAmount);
  const Vector3 local = GetTransform().InverseTransformPoint(p);
  // The special form ignores how far ahead the point is and stays within 90 degrees. For a local
  // point 1 right and 10 ahead it gives 45 degrees, the usual form about 6.
  const float angle = (specialTargetAngleFix ? std::atan(local.x) : std::atan2(local.x, local.z)) * engine::Mathf::Rad2Deg;
  const float steer = Clamp(angle * SteerSensitivity, -1.0f, 1.0f) * engine::Mathf::Sign(speed);
  car->Move(steer, accel, accel, 0.0f);
  if (debugShapes) QVX::Basics::BasicFunctions::RenderVolume(targetShape, p, p, 0.5f, engine::Vec3::Up(), 0.0f);
  // Measured to the shifted point, not to the target itself. The next step then takes the holding
  // branch above.
  if (StopWhenTargetReached && engine::Vec3::Magnitude(local) < ReachTargetThreshold) Driving = false;
}

void CarAIControl::AdvancedAI() {
  const float dt = engine::Time::DeltaTime();
  const Vector3 position = GetTransform().Position();
  // Compares positions between two calls, so the limit is a distance per step. The timer is not
  // reset when reversing starts: a car still in the same place at the next check backs up again at
  // once.
  if (engine::Vec3::Distance(position, lastPosition) < kStuckDistance) {
    timeInTheSamePosition += dt;
    if (timeInTheSamePosition > kStuckTime) counterToGoBackBecauseWeWasFreezed = kReverseTime;
  } else {
    timeInTheSamePosition = 0.0f;
  }
  lastPosition = position;
  CarController* car = carController.Get();
  if (advancedAIEnabled && car) {
    // Both are cleared before the casts because FrontalCheck sets them anew. A slower car ahead
    // with limiter 5 gives 0.8 * 5 + 1 = 5; once the way is free the limiter sinks by 1 per second
    // down to 1.
    aminorate = false;
    car->extraSpeedLimiter = 0.0f;
    LateralCheck();
    FrontalCheck();
    car->speedLimiter = aminorate ? car->extraSpeedLimiter + 1.0f : std::max(1.0f, car->speedLimiter - dt);
  }
  timeInSpecialAvoid -= dt;
}

bool CarAIControl::CastFrom(const Vector3& from, const Vector3& direction, float length, engine::RaycastHit& hit,
                            engine::Handle<engine::GameObject>& shape) const {
  // The capsule lies along the cast direction and is one unit long, so it reaches that unit and
  // its radius beyond length.
  const Vector3 second = from + direction;
  if (debugShapes) QVX::Basics::BasicFunctions::RenderVolume(shape, from, second, kCastRadius, direction, length);
  return engine::Physics::CapsuleCast(from, second, kCastRadius, direction, hit, length);
}

CarController* CarAIControl::OtherCar(const engine::RaycastHit& hit) const {
  engine::Collider* collider = hit.collider.Get();
  CarController* car = collider ? BasicFunctions::GetParentCarController(&collider->GetTransform()) : nullptr;
  // A hit on the car's own colliders counts as no other car.
  return car == carController.Get() ? nullptr : car;
}

void CarAIControl::LateralCheck() {
  const engine::Transform& self = GetTransform();
  engine::RaycastHit hit;
  // The left side is cast only when the right side finds nothing.
  if (CastFrom(self.Position(), self.Right(), 2.0f, hit, rightShape) ||
      CastFrom(self.Position(), -self.Right(), 2.0f, hit, leftShape))
    LateralDecision(hit);
  const float dt = engine::Time::DeltaTime();
  timeBetweenLateralDecisions -= dt;
  timeBetweenTryintToHitAnObstacle -= dt;
}

void CarAIControl::LateralDecision(const engine::RaycastHit& hit) {
  engine::Collider* collider = hit.collider.Get();
  if (!collider) return;
  CarController* other = OtherCar(hit);
  if (closedCircuitsAI) {
    if (other || collider->GetGameObject().GetComponent<SpecificAIWall>()) WallRule(hit.point);
    return;
  }
  if (!other) return;
  // Rolled anew on every step with contact. With an agressivityFactor of 100 about 9 in 100 rolls
  // avoid the other car and 25 may lead to a push towards it; the rest do nothing.
  const float r = engine::Random::Range(0.0f, agressivityFactor);
  if (r < 9.0f) {
    ObstacleRule(other->GetTransform(), 1.0f);
  } else if (r > 75.0f && timeBetweenTryintToHitAnObstacle <= 0.0f) {
    timeBetweenTryintToHitAnObstacle = static_cast<float>(engine::Random::RangeIntInclusive(0, 5));
    // An insanityFactor of 30 passes about 30 times in 100. The pause set above starts even when
    // this roll fails.
    if (insanityFactor > static_cast<float>(engine::Random::RangeInt(0, 100))) ObstacleRule(other->GetTransform(), -1.0f);
  }
}

void CarAIControl::FrontalCheck() {
  const float dt = engine::Time::DeltaTime();
  const engine::Transform& self = GetTransform();
  CarController* car = carController.Get();
  if (timeBetweenFrontalDecisions <= 0.0f && car) {
    engine::RaycastHit hit;
    if (closedCircuitsAI) {
      if (CastFrom(self.Position() + self.Forward() * 4.0f, self.Forward(), 6.0f, hit, frontalShape)) {
        CarController* other = OtherCar(hit);
        CarAIControl* otherAI = other ? other->carAIControl.Get() : nullptr;
        // Only a car with an enabled AI is a reason to slow down here.
        if (otherAI && otherAI->Enabled()) {
          aminorate = true;
          car->extraSpeedLimiter = std::max(0.0f, 0.8f * other->speedLimiter);
        }
      }
      if (CastFrom(self.Position() + self.Forward() * 4.0f, self.Forward(), 20.0f, hit, frontalShape)) {
        engine::Collider* collider = hit.collider.Get();
        if (collider && collider->GetGameObject().GetComponent<SpecificAIWall>()) aminorate = true;
      }
    } else if (CastFrom(self.Position() + self.Forward() * 2.0f, self.Forward(), 20.0f, hit, frontalShape)) {
      // Set only after a hit, so a free road is cast again on the next step.
      timeBetweenFrontalDecisions = engine::Random::Range(0.2f, 0.4f);
      engine::Collider* collider = hit.collider.Get();
      if (CarController* other = OtherCar(hit)) {
        // A higher agressivityFactor makes swerving rarer: at 10 about one roll in ten passes.
        if (timeSinceLastForceAvoid <= 0.0f && engine::Random::Range(0.0f, agressivityFactor) < 1.0f) {
          ObstacleRule(other->GetTransform(), 1.0f);
          timeSinceLastForceAvoid = static_cast<float>(engine::Random::RangeIntInclusive(1, 3));
        }
      } else if (collider) {
        const engine::GameObject& o = collider->GetGameObject();
        // These components mark helper objects rather than things to drive around.
        if (!o.GetComponent<InvissibleObjectForAI>() && !o.GetComponent<WayPoint>() && !o.GetComponent<WayPointDetector>())
          ObstacleRule(collider->GetTransform(), 1.0f);
      }
    }
  }
  timeBetweenFrontalDecisions -= dt;
  timeSinceLastForceAvoid -= dt;
}

void CarAIControl::Offset(float d, float bearing, float direction) {
  AvoidOtherCarSlowdown = std::fabs(bearing) < 90.0f ? 0.5f : 1.0f;
  // Moves the aim away from the obstacle, or towards it when direction is -1. An obstacle on the
  // right at distance 3 with a LateralWanderDistance of 2 gives -6, to the left.
  AvoidPathOffset = -engine::Mathf::Sign(bearing) * d * direction * LateralWanderDistance;
}

namespace {
// Degrees from the car's nose: 0 ahead, positive to the right, near 180 either way behind.
float BearingOf(const engine::Transform& self, const Vector3& point) {
  const Vector3 local = self.InverseTransformPoint(point);
  return std::atan2(local.x, local.z) * engine::Mathf::Rad2Deg;
}
}  // namespace

void CarAIControl::ObstacleRule(const engine::Transform& obstacle, float direction) {
  if (timeInSpecialAvoid > 0.0f) return;
  CarController* car = carController.Get();
  const Vector3 at = obstacle.Position();
  float d = engine::Vec3::Distance(GetTransform().Position(), at);
  const bool otherCar = BasicFunctions::GetParentCarController(const_cast<engine::Transform*>(&obstacle)) != nullptr;
  // Close to another car at speed, the shift is doubled and further rules are locked out for two
  // seconds of AdvancedAI time, so a new hit cannot undo the swerve. A distance of 10 counts as
  // 20.
  if (direction > 0.0f && otherCar && d < 15.0f && car && car->CurrentSpeed() > 0.4f * car->TopSpeed) {
    d *= 2.0f;
    timeInSpecialAvoid = 2.0f;
  }
  // The shift itself holds for one second of game time from the latest call.
  AvoidOtherCarTime = engine::Time::GameTime() + 1.0f;
  Offset(d, BearingOf(GetTransform(), at), direction);
}

void CarAIControl::WallRule(const Vector3& point) {
  if (timeInSpecialAvoid > 0.0f) return;
  Offset(engine::Vec3::Distance(GetTransform().Position(), point), BearingOf(GetTransform(), point), 1.0f);
}

}  // namespace QVX::Garage
