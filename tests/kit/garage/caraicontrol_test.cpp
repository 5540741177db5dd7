/*
 * Checks how an AI car turns its target, surroundings and difficulty into driving commands.
 * SetTarget starts the driving, the AI works out a desired speed and a steering command, and the
 * tests read the resulting inputs, torques and limiters from the CarController. Some tests run
 * whole frames, while others call Update or FixedUpdate directly to see a single decision. The
 * difficulty index is static and shared by the tests, so the fixture resets it.
 */
#include "kit/garage/caraicontrol.h"

#include <cmath>

#include "garagefixture.h"
#include "kit/garage/gameconfiguration.h"
#include "platform/navigation/navigationworld.h"
#include "platform/navigation/navmeshagent.h"
#include "platform/physics/physics.h"

namespace {

using namespace engine;
using QVX::Garage::CarAIControl;
using QVX::Garage::CarController;
using QVX::Garage::GameConfiguration;

class CarAITest : public GarageTest {
 protected:
  // The index outlives a test, so it is set back here, where it also happens after a failed ASSERT
  // has ended the test early.
  ~CarAITest() override { GameConfiguration::SELECTED_DIFFICULTY_INDEX = 2; }
  GameObject* Target(const Vector3& at) {
    GameObject* t = GameObject::Create("Target");
    t->GetTransform().SetPosition(at);
    return t;
  }
};

TEST_F(CarAITest, TheDifficultyTableSetsTorqueSpeedAndCaution) {
  CarController* car = MakeCar("Car", {0, 0.9f, 0}, true);
  CarAIControl* ai = car->carAIControl.Get();
  ASSERT_NE(ai, nullptr);
  car->speedLimiter = 2.0f;
  struct Case {
    int index;
    float torque, speed, caution;
  };
  // Index 0 keeps the caution, and 1 to 5 set it to zero. Torque rises by 5000 a step from index 1
  // on, so index 3 gives 2500 + 2 * 5000 = 12500. Index 6 lies outside the table and must change
  // nothing.
  for (const Case& c : {Case{0, 2500, 0.5f, 0.05f}, Case{1, 2500, 0.625f, 0}, Case{2, 7500, 0.625f, 0},
                        Case{3, 12500, 0.625f, 0}, Case{4, 17500, 0.625f, 0}, Case{5, 22500, 0.625f, 0},
                        Case{6, -1, -1, 0.05f}}) {
    SCOPED_TRACE(c.index);
    ai->CautiousSpeedFactor = 0.05f;
    ai->CautiousMaxDistance = 100.0f;
    // -1 marks a field that Update has not written, and it is set anew for each index so that no
    // result carries over from the one before.
    car->FullTorqueOverAllWheels = -1.0f;
    car->SpecialSpeedMultiplier = -1.0f;
    GameConfiguration::SELECTED_DIFFICULTY_INDEX = c.index;
    ai->Update();
    EXPECT_FLOAT_EQ(car->FullTorqueOverAllWheels, c.torque);
    EXPECT_FLOAT_EQ(car->SpecialSpeedMultiplier, c.speed);
    EXPECT_FLOAT_EQ(ai->CautiousSpeedFactor, c.caution);
    // The cautious distance goes to zero together with the factor, or stays at the 100 set above.
    EXPECT_FLOAT_EQ(ai->CautiousMaxDistance, c.caution == 0 ? 0.0f : 100.0f);
  }
}

TEST_F(CarAITest, DesiredSpeedAndSteerFollowTheCautionAndTheInjectedNoise) {
  GameConfiguration::SELECTED_DIFFICULTY_INDEX = 0;
  CarController* car = MakeCar("Car", {0, 0.9f, 0}, true);
  CarAIControl* ai = car->carAIControl.Get();
  Frames(4);
  // Removes what spin is left after the first frames, before exact speeds are compared.
  BodyOf(car)->SetAngularVelocity({0, 0, 0});
  const Vector3 at = car->GetTransform().Position();
  GameObject* target = Target(at + Vector3(0.1f, 0, 25));
  car->SetTarget(target);
  EXPECT_TRUE(ai->Driving);
  const float max = car->MaxSpeed();
  // A quarter of the cautious distance away: three quarters of the way to the cautious speed.
  EXPECT_NEAR(ai->DesiredSpeed({0, 0, 1}), Mathf::Lerp(max, max * 0.05f, 0.75f), 1e-3f);
  target->GetTransform().SetPosition(at + Vector3(0.1f, 0, 50));
  ai->BrakeCondition = CarAIControl::BrakeConditionType::NeverBrake;
  EXPECT_FLOAT_EQ(ai->DesiredSpeed({0, 0, 1}), max);
  ai->BrakeCondition = CarAIControl::BrakeConditionType::TargetDirectionDifference;
  target->GetTransform().SetEulerAngles({0, 25, 0});  // half the cautious angle off
  // Halfway between full and cautious speed: 1 - 0.5 * 0.95 = 0.525 of the top speed.
  EXPECT_NEAR(ai->DesiredSpeed({0, 0, 1}), Mathf::Lerp(max, max * 0.05f, 0.5f), 1e-2f);
  target->GetTransform().SetEulerAngles({0, 0, 0});
  ai->BrakeCondition = CarAIControl::BrakeConditionType::TargetDistance;

  struct Case {
    // With the fix the steering angle is atan(0.1 / 1), about 5.7 degrees, as if the target were 1
    // ahead. Without it the real 50 ahead counts, which leaves about 0.11 degrees.
    bool angleFix;
    // Noise 1 adds 3 to the sideways offset of 0.1, hence 3.1 over 50, or about 3.5 degrees.
    float noise;
    float steer;  // expected steer command
  };
  // Noise 0.5 wanders nowhere; noise 1 pushes the aim point LateralWanderDistance to the right.
  const Case cases[] = {
      {true, 0.5f, std::atan(0.1f) * Mathf::Rad2Deg * 0.05f},
      {false, 0.5f, std::atan2(0.1f, 50.0f) * Mathf::Rad2Deg * 0.05f},
      {false, 1.0f, std::atan2(3.1f, 50.0f) * Mathf::Rad2Deg * 0.05f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.steer);
    // Each case starts from the same pose at rest, since both the angle to the target and the
    // throttle depend on them.
    car->GetTransform().SetPositionAndRotation(at, Quat::Identity());
    BodyOf(car)->SetVelocity({0, 0, 0});
    BodyOf(car)->SetAngularVelocity({0, 0, 0});
    ai->specialTargetAngleFix = c.angleFix;
    // A constant in place of the noise makes the wander predictable.
    ai->perlinNoise = [&c](float, float) { return c.noise; };
    // Read before FixedUpdate, from the same pose and speed that FixedUpdate will use.
    const float desired = ai->DesiredSpeed(car->GetTransform().Forward());
    ai->FixedUpdate();
    // The command is a share of full lock: 5.71 degrees * 0.05 gives about 0.286 of
    // MaximumSteerAngle.
    EXPECT_NEAR(car->SteerAngle, c.steer * car->MaximumSteerAngle, 1e-3f);
    // The noise takes at most a tenth off the throttle: 0.5 gives a factor of 0.95, and 1 gives
    // 1.0.
    const float wander = (1.0f - 0.1f) + c.noise * 0.1f;
    EXPECT_NEAR(car->AccelInput, Mathf::Clamp01(desired * 0.04f) * wander, 1e-3f);
  }
}

TEST_F(CarAITest, AStuckCarReversesForTwoSecondsThenFollowsTheAgentForFour) {
  ground->GetComponent<BoxCollider>()->SetSize({60, 1, 60});
  CarController* car = MakeCar("Car", {0, 0.9f, 0}, true, [](CarAIControl& ai) { ai.usingNavMeshAllowed = true; });
  ASSERT_TRUE(engine_.Service<NavigationWorld>().Build());
  CarAIControl* ai = car->carAIControl.Get();
  ASSERT_TRUE(ai->agent);
  EXPECT_EQ(ai->goForAgent->GetTransform().Parent()->Name(), "_CAR_AGENTS");
  BodyOf(car)->SetIsKinematic(true);  // held in place: it can never get free
  car->SetTarget(Target({0, 0, 25}));
  enum Phase { kAdvanced, kReverse, kAgent };
  std::vector<std::pair<Phase, float>> changes;
  Phase last = kAdvanced;
  // 192 steps of 1/16 s make 12 s. One round takes 2 s stuck, 2 s in reverse and 4 s behind the
  // agent, so the next reverse is due at about 10 s.
  for (int i = 0; i < 12 * 16; ++i) {
    Frames(1, 0.0625f);
    // The phase is read from the two countdowns. Reverse is tested first, so it wins if both are
    // running.
    const Phase now = ai->counterToGoBackBecauseWeWasFreezed > 0 ? kReverse
                      : ai->counterUsingNavMesh > 0               ? kAgent
                                                                  : kAdvanced;
    if (now == kReverse) {
      // Reversing appears as full brake without throttle.
      EXPECT_EQ(car->BrakeInput, 1.0f);
      EXPECT_EQ(car->AccelInput, 0.0f);
    }
    if (now != last) changes.emplace_back(now, Time::GameTime());
    last = now;
  }
  // Stops here if there are too few changes, as the lines below index up to 3.
  ASSERT_GE(changes.size(), 4u);
  EXPECT_EQ(changes[0].first, kReverse);
  EXPECT_NEAR(changes[0].second, 2.0f, 0.1f);
  EXPECT_EQ(changes[1].first, kAgent);
  EXPECT_NEAR(changes[1].second - changes[0].second, 2.0f, 0.1f);
  EXPECT_EQ(changes[2].first, kAdvanced);
  EXPECT_NEAR(changes[2].second - changes[1].second, 4.0f, 0.1f);
  EXPECT_EQ(changes[3].first, kReverse);  // still stuck: round again
}

TEST_F(CarAITest, ACarWithoutTargetOrNotDrivingHoldsItsHandbrake) {
  CarController* car = MakeCar("Car", {0, 0.9f, 0}, true);
  Frames(2);
  EXPECT_FALSE(car->carAIControl->Driving);
  // With no target the car is held by the handbrake, which acts on the wheel at index 2. The same
  // wheel must be free once the car drives.
  EXPECT_EQ(car->WheelColliders[2]->BrakeTorque(), car->MaxHandbrakeTorque);
  car->SetTarget(Target({0, 0, 40}));
  Frames(8);
  EXPECT_GT(car->CurrentSpeed(), 1.0f);
  EXPECT_EQ(car->WheelColliders[2]->BrakeTorque(), 0.0f);
}

}  // namespace

namespace {

TEST_F(CarAITest, OnACircuitACarCloseBehindAnotherAIHoldsBackAndOnOpenRoadsAWallAheadIsAvoided) {
  // Far enough ahead that the cast does not start inside it.
  CarController* front = MakeCar("Front", {0, 0.9f, 12}, true);
  CarController* rear = MakeCar("Rear", {0, 0.9f, 0}, true);
  Frames(2);
  GameObject* target = Target({0, 0, 200});
  front->SetTarget(target);
  rear->SetTarget(target);
  front->speedLimiter = 1.5f;
  CarAIControl* ai = rear->carAIControl.Get();
  ai->FixedUpdate();
  EXPECT_TRUE(ai->aminorate);
  // The rear car takes over 0.8 of the front car's limiter, 1.2, and its own limiter becomes 1.2 +
  // 1 = 2.2.
  EXPECT_FLOAT_EQ(rear->extraSpeedLimiter, 0.8f * 1.5f);
  EXPECT_FLOAT_EQ(rear->speedLimiter, 0.8f * 1.5f + 1.0f);
  // Out of the way: the limiter falls back by the frame time, never below 1.
  front->GetTransform().SetPosition({50, 0.9f, 8});
  // Passes the moved car on to physics, so that the next cast does not find it in its old place.
  Physics::SyncTransforms();
  // Ends the pause between looks ahead, so the next step decides at once.
  ai->timeBetweenFrontalDecisions = 0.0f;
  for (int i = 0; i < 12; ++i) ai->FixedUpdate();  // 1.5 s of steps: not yet stuck
  EXPECT_FALSE(ai->aminorate);
  // 2.2 less 1.5 s would be 0.7, so this result also shows the floor at 1.
  EXPECT_FLOAT_EQ(rear->speedLimiter, 1.0f);

  // An open road with a wall straight ahead (a little to the left): steer right of it.
  ai->closedCircuitsAI = false;
  GameObject* wall = GameObject::Create("Wall");
  // The wall is 4 wide and centred on x = -1, so it reaches from -3 to 1: it blocks the way ahead
  // while its centre lies to the left.
  wall->GetTransform().SetPosition({-1, 1, 14});
  wall->AddComponent<BoxCollider>()->SetSize({4, 2, 1});
  Physics::SyncTransforms();
  ai->timeBetweenFrontalDecisions = 0.0f;
  ai->timeInSpecialAvoid = 0.0f;
  ai->FixedUpdate();
  EXPECT_GT(ai->AvoidOtherCarTime, Time::GameTime());
  EXPECT_FLOAT_EQ(ai->AvoidOtherCarSlowdown, 0.5f);  // within 90 degrees of the nose
  EXPECT_GT(ai->AvoidPathOffset, 0.0f);              // it lies to the left: aim to the right
  // A pause of 0.2 to 0.4 s before the next look, less the step just taken.
  EXPECT_GE(ai->timeBetweenFrontalDecisions, 0.2f - Time::DeltaTime() - 1e-4f);
  EXPECT_LT(ai->timeBetweenFrontalDecisions, 0.4f - Time::DeltaTime());
}

}  // namespace
