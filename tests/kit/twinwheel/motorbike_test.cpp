// The motorbike: its torque curve, gearbox, turbo, sound and the rider's crash.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "kit/foundations/genericmaincharacter.h"
#include "kit/twinwheel/basicdefines.h"
#include "kit/twinwheel/motorbikecontroller.h"
#include "kit/twinwheel/motorbikerik.h"
#include "platform/animation/animator.h"
#include "platform/audio/audiosource.h"
#include "platform/input/inputsystem.h"
#include "platform/input/virtualinput.h"
#include "platform/physics/boxcollider.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/wheelcollider.h"
#include "tests/kit/foundations/kitfixture.h"

using engine::GameObject;
using engine::Vector3;
using QVX::Twinwheel::MotorbikeController;
using QVX::Twinwheel::MotorbikerIK;

namespace {

// Seconds per frame in these tests: 5 steps make 0.1 s and 50 make one second, the units in which
// the gearbox and crash delays are counted below.
constexpr float kFrame = 0.02f;

// Builds a complete bike and keeps pointers to the parts the tests steer and read. A test usually
// writes velocity, revs or gear by hand, runs a few steps and checks what the controller made of
// them. The controller's speed is four times the body's velocity, so a velocity of 15 counts as
// speed 60.
class Bike : public KitTest {
 protected:
  // A bike on flat ground (or hanging in the air without gravity), a rider on its seat
  // and a wall far ahead.
  void MakeBike(bool onGround) {
    Build([&] {
      if (onGround) {
        GameObject* ground = GameObject::Create("Ground");
        // The box is 1 high and centred at -0.5, so its top lies at y = 0.
        ground->GetTransform().SetPosition({0, -0.5f, 0});
        ground->AddComponent<engine::BoxCollider>()->SetSize({400, 1, 400});
      }
      GameObject* o = GameObject::Create("Motorbike");
      // The axles hang 0.2 below this point, so with a wheel radius of 0.3 the wheels start 0.2
      // above the ground. That is why tests on the ground first let the bike settle.
      o->GetTransform().SetPosition({0, onGround ? 0.7f : 50.0f, 0});
      o->AddComponent<engine::BoxCollider>()->SetSize({0.4f, 0.5f, 1.6f});
      body_ = o->AddComponent<engine::Rigidbody>();
      body_->SetMass(200.0f);
      body_->SetUseGravity(onGround);
      engineSound_ = o->AddComponent<engine::AudioSource>();
      engineSound_->SetPlayOnAwake(false);
      engine::Transform* root = &o->GetTransform();
      auto part = [](const char* name, engine::Transform* parent, Vector3 at) {
        GameObject* p = GameObject::Create(name, parent);
        p->GetTransform().SetLocalPosition(at);
        return p;
      };
      GameObject* mainBody = part("MainBody", root, {0, 0, 0});
      GameObject* frontAxle = part("BikeFrontal", root, {0, -0.2f, 0.7f});
      GameObject* backAxle = part("BikeBack", root, {0, -0.2f, -0.7f});
      bike_ = o->AddComponent<MotorbikeController>();
      bike_->MainBody.Reset(mainBody);
      // The parent of MainBody is the root, so the steering part is a sibling of MainBody and not
      // its child.
      bike_->bikeSteer.Reset(part("BikeSteer", mainBody->GetTransform().Parent(), {0, 0.4f, 0.6f}));
      bike_->bikeFrontal.Reset(frontAxle);
      bike_->bikeBack.Reset(backAxle);
      bike_->frontWheel.Reset(part("FrontWheel", &frontAxle->GetTransform(), {0, 0, 0}));
      bike_->backWheel.Reset(part("BackWheel", &backAxle->GetTransform(), {0, 0, 0}));
      bike_->turboSound.Reset(part("Turbo", root, {0, 0, 0})->AddComponent<engine::AudioSource>());
      // The rider hangs under MainBody. A crash clears this parent and the recovery sets it again,
      // which the crash test checks.
      rider_ = part("Rider", &mainBody->GetTransform(), {0, 0.5f, -0.2f});
      GameObject* bone = part("Spine", &rider_->GetTransform(), {0, 0.3f, 0});
      bone->AddComponent<engine::BoxCollider>()->SetSize({0.3f, 0.5f, 0.2f});
      // The bone needs a body of its own, because the crash test looks for a Rigidbody among the
      // rider's children to see the ragdoll released.
      bone->AddComponent<engine::Rigidbody>();
      rider_->AddComponent<engine::Animator>();
      ik_ = o->AddComponent<MotorbikerIK>();
      ik_->myBike.Reset(o);
      ik_->player.Reset(rider_);
      // The bike's box reaches 0.8 forward, so this point sits 0.05 ahead of its nose.
      ik_->CrashDetectionPoint.Reset(part("CrashPoint", root, {0, 0.1f, 0.85f}));
    });
  }
  void Step(int n = 1) { Frames(n, kFrame); }
  // The back wheel is last in the list and is the driven one. The list must be filled, so call
  // this only after MakeBike.
  engine::WheelCollider* Rear() const { return bike_->wheelList.back().collider.Get(); }

  MotorbikeController* bike_ = nullptr;
  MotorbikerIK* ik_ = nullptr;
  engine::Rigidbody* body_ = nullptr;
  engine::AudioSource* engineSound_ = nullptr;
  GameObject* rider_ = nullptr;
};

}  // namespace

TEST(MotorbikeCurve, TheTorqueCurveIndexIsClamped) {
  using QVX::Twinwheel::BasicDefines::EnginePerformance;
  // 249 and 250 straddle a step of the table. Negative revs and NaN must give the first entry and
  // huge revs the last. NaN needs its own row because it compares false with everything and can
  // slip through an ordinary clamp.
  const std::pair<float, float> cases[] = {{0, 0.6f},     {249, 0.6f},  {250, 0.65f}, {1750, 1.0f},
                                           {2250, 0.95f}, {5250, 0.05f}, {5999, 0.05f}, {1e9f, 0.05f},
                                           {-300, 0.6f},  {std::numeric_limits<float>::quiet_NaN(), 0.6f}};
  for (auto [revs, factor] : cases) EXPECT_FLOAT_EQ(EnginePerformance(revs), factor) << revs;
  EXPECT_STREQ(QVX::Twinwheel::BasicDefines::VERSION, "0.0.1.8");
}

TEST_F(Bike, WakesWithTwoWheelCollidersOfItsOwn) {
  MakeBike(true);
  // An ASSERT, since the lines below index both entries.
  ASSERT_EQ(bike_->wheelList.size(), 2u);
  EXPECT_EQ(bike_->wheelList[0].collider->GetGameObject().Name(), "FrontWheel_wheel_1");
  EXPECT_EQ(bike_->wheelList[1].collider->GetGameObject().Name(), "BackWheel_wheel_2");
  EXPECT_FALSE(bike_->wheelList[0].drive);
  EXPECT_TRUE(bike_->wheelList[1].drive);
  EXPECT_FLOAT_EQ(bike_->wheelList[0].maxSteer, 30.0f);
  EXPECT_FLOAT_EQ(Rear()->Radius(), 0.3f);
  EXPECT_FLOAT_EQ(Rear()->SidewaysFriction().asymptoteValue, 0.75f);
  EXPECT_EQ(bike_->GetGameObject().GetComponent<QVX::Generic::GenericMainCharacter>()->controllableType,
            QVX::Generic::GenericMainCharacter::cControllableType::land);
  EXPECT_FALSE(bike_->GetFixedCameraUpdate()) << "a bike is followed after the frame's updates";
}

TEST_F(Bike, BrakingAtAStandstillSelectsReverseAndTheGearboxBlocksItsShifts) {
  MakeBike(true);
  Step(50);  // settled on its wheels
  Hold("Brake", true);
  Step(1);
  EXPECT_EQ(bike_->actualGear, 0) << "reverse";
  Hold("Brake", false);
  Hold("Accel", true);
  Step(1);
  EXPECT_EQ(bike_->actualGear, 0) << "blocked for 0.1 s after shifting down";
  // With the step above this makes 6 × 0.02 = 0.12 s since the shift down, just past the 0.1 s
  // block.
  Step(5);
  EXPECT_EQ(bike_->actualGear, 1);
  // High revs and speed above 10: up, then a second up only a second later.
  body_->SetVelocity({0, 0, 5});
  bike_->engineRPM = 5000.0f;
  Step(2);
  EXPECT_EQ(bike_->actualGear, 1) << "still blocked: the last shift up was under a second ago";
  Step(50);
  EXPECT_GE(bike_->actualGear, 2);
  Hold("Accel", false);
}

TEST_F(Bike, InReverseTheBikeStopsPushingAboveSpeedTen) {
  MakeBike(true);
  Step(50);
  Hold("Brake", true);
  Step(10);
  ASSERT_EQ(bike_->actualGear, 0);
  // Speed ignores the direction: 2 backwards gives 8, below the limit of 10, and 3 gives 12, above
  // it. The velocity is set right before each step so that the step has little chance to change
  // it.
  body_->SetVelocity({0, 0, -2});  // speed 8
  Step(1);
  EXPECT_NE(Rear()->MotorTorque(), 0.0f);
  body_->SetVelocity({0, 0, -3});  // speed 12
  Step(1);
  EXPECT_EQ(Rear()->MotorTorque(), 0.0f);
  Hold("Brake", false);
}

TEST_F(Bike, RevsAboveTheLimitFallBackAndTheTorqueUsesTheLastEntry) {
  MakeBike(false);
  Step(2);
  bike_->engineRPM = 7000.0f;
  Step(1);
  EXPECT_NEAR(bike_->engineRPM, 5500.0f, 1e-3f);
  // Both 7000 and 5500 revs lie beyond 5250, where the curve has reached its last factor, 0.05.
  EXPECT_NEAR(bike_->actualTorque, bike_->curTorque * bike_->GearRatio() * 0.05f, 1e-3f);
}

TEST_F(Bike, RevsSmoothTowardsTheWheelsAndSetTheEnginePitch) {
  MakeBike(false);  // in the air the wheels stand still: the revs only decay
  Step(2);
  bike_->engineRPM = 4000.0f;
  Step(1);
  EXPECT_NEAR(bike_->engineRPM, 3800.0f + 0.05f * std::abs(bike_->rpm * bike_->GearRatio()), 0.01f)
      << "95 % of the last revs, 5 % of the driven wheel's";
  EXPECT_LT(std::abs(bike_->rpm), 100.0f);
  // With about 3800 revs this is 3100 / 3300 + 1, roughly 1.94. The revs after smoothing count,
  // not the 4000 set above.
  EXPECT_NEAR(engineSound_->Pitch(), (bike_->engineRPM - 700.0f) / (4000.0f - 700.0f) + 1.0f, 1e-4f);
  // The formula would give about 0.82 here, so the lower bound has to take effect.
  bike_->engineRPM = 100.0f;
  Step(1);
  EXPECT_FLOAT_EQ(engineSound_->Pitch(), 1.0f) << "never below 1";
}

TEST_F(Bike, TheTurboNeedsSpeedGearAndARecoveredPowerShift) {
  MakeBike(false);
  Step(2);
  auto& device = engine_.Service<engine::InputSystem>().State();
  device.SetKey(engine::KeyCode::LeftShift, true);
  // Second gear is allowed, so only the speed can refuse the turbo in this step; further down the
  // speed is high enough and only the gear refuses it.
  bike_->actualGear = 2;
  body_->SetVelocity({0, 0, 10});  // speed 40
  Step(1);
  EXPECT_FALSE(bike_->shifting) << "not below speed 50";
  body_->SetVelocity({0, 0, 15});  // speed 60
  bike_->actualGear = 1;
  Step(1);
  EXPECT_FALSE(bike_->shifting) << "not in first gear";
  bike_->actualGear = 2;
  bike_->timeBeforeChangeGear = 1e9f;  // keep the gear where the test puts it
  Step(1);
  EXPECT_TRUE(bike_->shifting);
  EXPECT_FLOAT_EQ(bike_->curTorque, bike_->shiftChangeForce);
  // Holds the speed at 60 until the power shift is used up, since a drop below 50 would end the
  // turbo for another reason. The bound of 1000 steps keeps a failing test from looping forever.
  for (int i = 0; i < 1000 && bike_->powerShift > 0.0f; ++i) {
    body_->SetVelocity({0, 0, 15});
    Step(1);
  }
  body_->SetVelocity({0, 0, 15});
  Step(2);
  EXPECT_FALSE(bike_->changeGear) << "spent: no turbo until it recovers";
  EXPECT_FALSE(bike_->shifting);
  device.SetKey(engine::KeyCode::LeftShift, false);
  // Stops at the first step that allows the turbo again. The power shift must then be above 20, so
  // rising just above 0 is not enough.
  for (int i = 0; i < 300 && !bike_->changeGear; ++i) Step(1);
  EXPECT_GT(bike_->powerShift, 20.0f);
  EXPECT_TRUE(bike_->changeGear);
}

TEST_F(Bike, FullThrottleKeepsTheEngineSoundAtATenth) {
  MakeBike(true);
  Hold("Accel", true);
  // Keeps the peak over all steps, so a volume that overshoots for a single frame is caught too.
  float loudest = 0.0f;
  for (int i = 0; i < 200; ++i) {
    Step(1);
    loudest = std::max(loudest, engineSound_->Volume());
    ASSERT_TRUE(std::isfinite(Rear()->ForwardFriction().stiffness));
  }
  EXPECT_FLOAT_EQ(loudest, 0.1f);
  EXPECT_GE(engineSound_->Pitch(), 1.0f);
  EXPECT_GT(body_->GetTransform().Position().z, 1.0f) << "it rode forward";
  Hold("Accel", false);
  Hold("Brake", true);  // braking to a standstill takes the slip to 0: no infinite stiffness
  for (int i = 0; i < 600; ++i) {
    Step(1);
    ASSERT_TRUE(std::isfinite(Rear()->ForwardFriction().stiffness));
    ASSERT_TRUE(std::isfinite(body_->Velocity().z));
  }
  Hold("Brake", false);
}

TEST_F(Bike, BrakingAtRestWithNoSlipLeftKeepsTheRearFrictionFinite) {
  MakeBike(true);
  Step(50);
  // Without this, braking at a standstill would select reverse.
  bike_->timeBeforeChangeGear = 1e9f;  // a shift just happened: the gear stays in first
  bike_->slip = 0.0f;
  Hold("Brake", true);
  Step(3);
  EXPECT_EQ(bike_->slip, 0.0f);
  EXPECT_TRUE(std::isfinite(Rear()->ForwardFriction().stiffness));
  EXPECT_TRUE(std::isfinite(Rear()->SidewaysFriction().stiffness));
  Hold("Brake", false);
}

TEST_F(Bike, AFastHitThrowsTheRiderOffUntilFiveSecondsLater) {
  // The same hit is run twice. With crashing off, the rider must stay seated, which shows that the
  // flag decides and not the collision alone.
  for (bool allowed : {false, true}) {
    SCOPED_TRACE(allowed);
    MakeBike(true);
    bike_->crashingAllowed = allowed;
    Build([&] {
      GameObject* wall = GameObject::Create("Wall");
      wall->GetTransform().SetPosition({0, 1, 4.0f});
      wall->AddComponent<engine::BoxCollider>()->SetSize({4, 2, 0.2f});
    });
    Step(50);
    EXPECT_EQ(rider_->GetTransform().Parent(), &bike_->MainBody->GetTransform());
    // The wall's near face is at 3.9 and the crash point starts near 0.85. At 0.4 per step the gap
    // of about 3 takes some 8 steps, so 12 are enough. The velocity is renewed each time so that
    // contact does not slow the bike.
    for (int i = 0; i < 12 && !bike_->CrashState(); ++i) {
      body_->SetVelocity({0, 0, 20});  // speed 80
      Step(1);
    }
    EXPECT_EQ(bike_->CrashState(), allowed);
    EXPECT_EQ(rider_->GetTransform().Parent() == nullptr, allowed);
    EXPECT_EQ(bike_->GetCameraUpdateAllowed(), !allowed);
    if (allowed) {
      EXPECT_FALSE(rider_->GetComponent<engine::Animator>()->Enabled());
      EXPECT_FALSE(rider_->GetComponentInChildren<engine::Rigidbody>()->IsKinematic()) << "a ragdoll";
      // The wall is removed and the bike stopped, so that nothing sets off another crash while the
      // 5 s run.
      GameObject::Find("Wall")->SetActive(false);
      body_->SetVelocity({0, 0, 0});
      Step(240);  // 4.8 s
      EXPECT_TRUE(bike_->CrashState());
      // 4.8 s + 15 × 0.02 s = 5.1 s, just past the limit.
      Step(15);
      EXPECT_FALSE(bike_->CrashState()) << "restored after 5 s";
      EXPECT_EQ(rider_->GetTransform().Parent(), &bike_->MainBody->GetTransform());
      EXPECT_TRUE(rider_->GetComponent<engine::Animator>()->Enabled());
    }
    // The next pass creates objects with the same names in the same places. The rider is listed
    // separately because he has no parent while thrown off, and would then not go with the bike.
    for (const char* name : {"Motorbike", "Wall", "Rider"})
      if (GameObject* o = GameObject::Find(name)) engine::Destroy(o);
    Step(1);
  }
}
