// The helicopter and the plane: their force, lift, stick and drag rules.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "kit/foundations/genericmaincharacter.h"
#include "kit/foundations/qvxnewjoystick.h"
#include "kit/skyworks/basicdefines.h"
#include "kit/skyworks/helicoptercontroller.h"
#include "kit/skyworks/planecontroller.h"
#include "platform/audio/audiosource.h"
#include "platform/input/inputsystem.h"
#include "platform/input/virtualinput.h"
#include "platform/physics/boxcollider.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "tests/kit/foundations/kitfixture.h"

using engine::GameObject;
using engine::Vector3;
using QVX::Skyworks::HelicopterController;
using QVX::Skyworks::PlaneController;

namespace {

// Flies a helicopter and a plane and compares their velocity, drag, stick and throttle with values
// worked out by hand. MakeHelicopter and MakePlane build a craft and leave its body in body_; a
// test then sets force, speed or input and advances with Step. Most lift checks take a single step
// from a known state, so the change in velocity is the acceleration times 0.02. body_ and
// detector_ belong to the craft made last, so a test that makes one per case destroys it and steps
// once before making the next.
constexpr float kStep = 0.02f;  // one physics step per frame

// Infinity fails here as well as NaN, so a division by zero is caught in either form.
bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

class Air : public KitTest {
 protected:
  // The simulated time is n times 0.02 s, so 50 steps make one second.
  void Step(int n = 1) { Frames(n, kStep); }
  engine::InputState& Device() { return engine_.Service<engine::InputSystem>().State(); }

  // A helicopter of mass 2 at the height given, with a ground detector that the test sets.
  HelicopterController* MakeHelicopter(float height, bool gravity = false) {
    HelicopterController* heli = nullptr;
    Build([&] {
      GameObject* o = GameObject::Create("Helicopter");
      o->GetTransform().SetPosition({0, height, 0});
      o->AddComponent<engine::BoxCollider>()->SetSize({2, 1, 4});
      body_ = o->AddComponent<engine::Rigidbody>();
      // A mass other than 1 tells an acceleration from a plain force: a lift of 10 applied as a
      // force would change the speed at only 5 per second.
      body_->SetMass(2.0f);
      body_->SetUseGravity(gravity);
      body_->SetAngularDrag(0.0f);
      auto* engineSound = o->AddComponent<engine::AudioSource>();
      engineSound->SetPlayOnAwake(false);
      engineSound->SetClip(&rotorClip_);
      engineSound->SetLoop(true);
      detector_ = GameObject::Create("Skids", &o->GetTransform())->AddComponent<QVX::Basics::IsGroundedDetector>();
      heli = o->AddComponent<HelicopterController>();
      // The body is handed over before the build ends, so the controller already has it when it
      // wakes.
      heli->mainRigidBody.Reset(body_);
    });
    // Set after the build, so the tests start in the air even if waking changed the flag.
    detector_->IsOnGrounded = false;
    return heli;
  }

  PlaneController* MakePlane(float height = 100.0f) {
    PlaneController* plane = nullptr;
    Build([&] {
      GameObject* o = GameObject::Create("Plane");
      o->GetTransform().SetPosition({0, height, 0});
      o->AddComponent<engine::BoxCollider>()->SetSize({8, 1, 6});
      body_ = o->AddComponent<engine::Rigidbody>();
      body_->SetMass(1.0f);
      // With gravity and drag at zero, a change of velocity in the first step comes from the
      // controller alone.
      body_->SetUseGravity(false);
      body_->SetDrag(0.0f);
      body_->SetAngularDrag(0.0f);
      plane = o->AddComponent<PlaneController>();
    });
    return plane;
  }

  engine::AudioClip rotorClip_{"Rotor", 2.0f};
  engine::Rigidbody* body_ = nullptr;
  QVX::Basics::IsGroundedDetector* detector_ = nullptr;
};

}  // namespace

TEST_F(Air, HelicopterEngineForceStepsAndThePitchStopsAt24) {
  HelicopterController* heli = MakeHelicopter(10);
  EXPECT_EQ(heli->VehicleControllerType, QVX::Generic::GenericVehicleController::cVehicleControllerType::copter);
  // The build never adds this component, so finding it shows that the controller brings its own
  // pilot.
  auto* pilot = heli->GetGameObject().GetComponent<QVX::Generic::GenericMainCharacter>();
  ASSERT_NE(pilot, nullptr);
  EXPECT_EQ(pilot->controllableType, QVX::Generic::GenericMainCharacter::cControllableType::air);
  Hold("AirAccel", true);
  Step(300);
  EXPECT_NEAR(heli->EngineForce(), 30.0f, 1e-3f) << "0.1 a frame, with no upper bound";
  auto* audio = heli->GetGameObject().GetComponent<engine::AudioSource>();
  EXPECT_TRUE(audio->IsPlaying());
  // The pitch is a twentieth of the force until it stops: force 10 gives 0.5 and force 24 gives
  // 1.2. At the present force of 30 it would otherwise be 1.5.
  EXPECT_FLOAT_EQ(audio->Pitch(), 1.2f);
  // Released before the force is set, or the next step would add another 0.1 to it.
  Hold("AirAccel", false);
  heli->SetEngineForce(10.0f);
  Step(1);
  EXPECT_FLOAT_EQ(audio->Pitch(), 0.5f);
  Hold("AirBrake", true);
  Step(10);
  // The brake takes 0.12 a frame, slightly more than the accelerator adds. A further 100 frames
  // would take 12 from the remaining 8.8, which is where the lower bound comes in.
  EXPECT_NEAR(heli->EngineForce(), 10.0f - 1.2f, 1e-3f);
  Step(100);
  EXPECT_EQ(heli->EngineForce(), 0.0f) << "never below zero";
  Hold("AirBrake", false);
}

TEST_F(Air, HelicopterLiftFadesToNothingAtTheMaximumHeight) {
  struct Case {
    float height, lift;  // upward acceleration for force 10
  };
  // The lift is the force times (1 - height / 40): at 20 half of it is left, at 30 a quarter. At
  // 60 the formula would give -5, but the lift stays at 0 and does not push down.
  for (const Case& c : {Case{0, 10}, Case{20, 5}, Case{30, 2.5f}, Case{40, 0}, Case{60, 0}}) {
    SCOPED_TRACE(c.height);
    HelicopterController* heli = MakeHelicopter(c.height);
    heli->SetEngineForce(10.0f);
    Step(1);
    EXPECT_NEAR(body_->Velocity().y, c.lift * kStep, 0.01f);
    // The object goes away with the following step, so the next case does not share the scene with
    // this craft.
    engine::Destroy(&heli->GetGameObject());
    Step(1);
  }
}

TEST_F(Air, HelicopterAboveItsCeilingSinksUntilItIsBelow) {
  // Gravity is on because above the ceiling there is no lift, and nothing else would bring the
  // craft down.
  HelicopterController* heli = MakeHelicopter(45, true);
  heli->SetEngineForce(30.0f);  // three times what holds it at the ground
  Step(100);
  EXPECT_LT(body_->Position().y, 45.0f);
  EXPECT_GT(body_->Position().y, 20.0f) << "lift comes back below the ceiling";
  heli->maximunHeight = 0.0f;  // no ceiling to divide by: no lift, and no NaN
  Step(10);
  EXPECT_TRUE(Finite(body_->Position()));
  EXPECT_LT(body_->Velocity().y, 0.0f);
}

TEST_F(Air, TheGroundedHelicopterIgnoresTheStickButItRecentres) {
  HelicopterController* heli = MakeHelicopter(0);
  detector_->IsOnGrounded = true;
  heli->actualMovement = {0.5f, -0.5f};
  Device().SetKey(engine::KeyCode::DownArrow, true);  // both away from the centre
  Device().SetKey(engine::KeyCode::D, true);
  Step(5);
  // On the ground each axis moves towards 0 by one step's time, whatever the keys say: five steps
  // take 0.1 off, leaving 0.4 and -0.4.
  EXPECT_NEAR(heli->actualMovement.x, 0.5f - 5 * kStep, 1e-5f);
  EXPECT_NEAR(heli->actualMovement.y, -0.5f + 5 * kStep, 1e-5f);
  detector_->IsOnGrounded = false;
  Step(100);
  EXPECT_FLOAT_EQ(heli->actualMovement.x, 1.0f) << "in the air the stick follows, up to its end";
  EXPECT_FLOAT_EQ(heli->actualMovement.y, -1.0f);
  Device().SetKey(engine::KeyCode::DownArrow, false);
  Device().SetKey(engine::KeyCode::D, false);
  // Letting go recentres at the same rate in the air: 25 steps of 0.02 bring the axis from -1 to
  // -0.5.
  Step(25);
  EXPECT_NEAR(heli->actualMovement.y, -0.5f, 1e-4f);
}

TEST_F(Air, TheHelicopterFliesForwardAndTurnsFromTheJoystick) {
  HelicopterController* heli = MakeHelicopter(10);
  QVX::Characters::FirstPerson::QVXNewJoystick* stick = nullptr;
  // The stick is made in a later build and never handed to the helicopter, so the controller has
  // to pick it up after it has woken.
  Build([&] { stick = GameObject::Create("Joystick")->AddComponent<QVX::Characters::FirstPerson::QVXNewJoystick>(); });
  heli->SetEngineForce(12.0f);
  stick->JoystickInput = {1.0f, 2.0f};
  Step(60);
  EXPECT_GT(heli->actualMovement.y, 0.9f);
  EXPECT_GT(body_->Velocity().z, 1.0f) << "pushed along its forward";
  EXPECT_GT(body_->AngularVelocity().y, 0.0f) << "turned to the right";
  // DeltaAngle gives a signed angle, so a lean backwards read as 359 degrees counts as -1 and
  // fails.
  EXPECT_GT(engine::Mathf::DeltaAngle(0.0f, heli->GetTransform().LocalEulerAngles().x), 1.0f) << "leans forward";
}

TEST_F(Air, PlaneLiftGrowsWithTheSquareOfSpeedAndStopsAtTheZeroLiftSpeed) {
  struct Case {
    float speed, lift;
  };
  // speed² × 0.002 × (1 − speed / 300), upward for a plane flying level
  for (const Case& c : {Case{0, 0}, Case{100, 13.3333f}, Case{150, 22.5f}, Case{299, 0.596f}, Case{300, 0},
                        Case{400, 0}}) {
    SCOPED_TRACE(c.speed);
    PlaneController* plane = MakePlane();
    body_->SetVelocity({0, 0, c.speed});
    Step(1);
    // At speed 100 the square term gives 20 and the fade leaves two thirds, 13.33. At 400 the fade
    // would be negative, and the lift is held at 0.
    EXPECT_NEAR(body_->Velocity().y, c.lift * kStep, 2e-3f);
    EXPECT_NEAR(plane->ForwardSpeed(), c.speed, 1e-3f);
    engine::Destroy(&plane->GetGameObject());
    Step(1);
  }
}

TEST_F(Air, PlaneAutoLevelsOnlyAnUntouchedRoll) {
  PlaneController* plane = MakePlane();
  plane->GetTransform().SetRotation(engine::Quat::Euler(0, 0, 30));
  body_->SetVelocity({0, 0, 50});
  Step(1);
  EXPECT_NEAR(std::abs(plane->RollAngle()), 30.0f * engine::Mathf::Deg2Rad, 0.02f);
  // The roll angle is in radians, about 0.52 for 30 degrees, so the levelling input is about 0.105
  // against the roll.
  EXPECT_NEAR(plane->RollInput(), -plane->RollAngle() * 0.2f, 1e-4f);
  EXPECT_LT(plane->PitchInput(), 0.0f) << "a banked turn pitches";
  plane->roll = 0.001f;  // touched once: the accumulated input is not exactly 0
  Step(1);
  // With levelling still active the input would be around 0.1, a hundred times larger.
  EXPECT_NEAR(plane->RollInput(), 0.001f, 1e-6f);
}

TEST_F(Air, PlaneDragFollowsSpeedAndTheAirBrakes) {
  PlaneController* plane = MakePlane();
  body_->SetVelocity({0, 0, 200});
  Step(1);
  EXPECT_NEAR(body_->Drag(), 0.2f, 1e-3f);
  plane->airBrakes = true;
  Step(1);
  // The brakes triple the drag of 0.001 per unit of speed. The tolerance is wider because the
  // first step's drag has already slowed the plane a little.
  EXPECT_NEAR(body_->Drag(), 0.6f, 0.01f);
  EXPECT_TRUE(plane->AirBrakes());
}

TEST_F(Air, ImmobilizedPlaneWindsItsThrottleDownUntilReset) {
  PlaneController* plane = MakePlane();
  // This field is the input, while Throttle() is the value that builds up from it at 0.3 per
  // second. Engine power follows that value, 40 at full throttle, hence 24 at 0.6.
  plane->throttle = 1.0f;
  Step(100);  // 2 s at full input: 0.6
  EXPECT_NEAR(plane->Throttle(), 0.6f, 1e-3f);
  EXPECT_NEAR(plane->EnginePower(), 24.0f, 0.05f);
  // The input field stays at 1 and is only overridden. That is why one second after Reset the
  // throttle has climbed by 0.3 again without being set anew.
  plane->Immobilize();
  Step(100);  // 2 s at -0.5: 0.3 less
  EXPECT_NEAR(plane->Throttle(), 0.3f, 1e-3f);
  plane->Reset();
  Step(50);
  EXPECT_NEAR(plane->Throttle(), 0.6f, 1e-3f);
}

TEST_F(Air, ThePlaneClimbsOnTheAirButtonAndNoNaNReachesItsBody) {
  PlaneController* plane = MakePlane(50);
  body_->SetUseGravity(true);
  Hold("AirAccel", true);
  Step(50);
  EXPECT_GT(plane->throttle, 0.9f);
  Hold("AirAccel", false);
  // Straight up, at rest, tumbling: every step stays finite.
  const std::function<void()> poses[] = {
      [&] { plane->GetTransform().SetRotation(engine::Quat::Euler(-90, 0, 0)); },
      [&] { body_->SetVelocity({0, 0, 0}); },
      [&] { body_->SetAngularVelocity({3, 5, 7}); },
      [&] { body_->SetVelocity({0, -400, 0}); },
  };
  // The poses add up on one plane: it is still pointing up when its velocity is cleared, and each
  // disturbance starts from the state the last one left.
  for (const auto& pose : poses) {
    pose();
    Step(20);
    EXPECT_TRUE(Finite(body_->Position()));
    EXPECT_TRUE(Finite(body_->Velocity()));
    EXPECT_TRUE(std::isfinite(plane->Altitude()));
  }
  EXPECT_STREQ(QVX::Skyworks::BasicDefines::VERSION, "0.0.3.6");
}
