/*
 * Puts one car into a known state, runs the drive code on it and checks what comes out on its
 * fields, its wheel colliders and its physics body. Many tests start from Settled, give the body
 * an exact velocity, call Move directly for a single drive step and read the results before any
 * physics frame can change them. Where the outcome depends on physics, on buttons or on components
 * updating themselves, Frames steps the whole scene instead. State such as velocity, torque and
 * gear carries over between Move calls on the same car, so the order of steps within a test
 * matters.
 */
#include "kit/garage/carcontroller.h"

#include <cmath>

#include "garagefixture.h"
#include "kit/foundations/genericmaincharacter.h"
#include "kit/garage/basicfunctions.h"
#include "kit/garage/destructibleobject.h"
#include "platform/input/virtualinput.h"
#include "platform/physics/physics.h"

namespace {

using namespace engine;
using QVX::Garage::CarController;

class CarControllerTest : public GarageTest {
 protected:
  // Permission to drive is given before the frames run, so those eight frames already happen with
  // driving allowed. Tests that set a velocity afterwards then work with a car resting on its
  // wheels and not one still dropping from 0.9.
  CarController* Settled() {
    CarController* car = MakeCar("Car", {0, 0.9f, 0});
    car->driveAllowed = true;
    Frames(8);  // settle on the springs
    return car;
  }
  // Rolling along the nose at `mph`, last frame's motion along it too.
  void Rolling(CarController* car, float mph, const Vector3& direction = {0, 0, 1}) {
    // The direction is normalised, so mph is the true speed whatever the vector's length: 30 mph
    // gives about 13.4 m/s, even for {1, 0, 0.5}.
    BodyOf(car)->SetVelocity(Vec3::Normalize(direction) * (mph / CarController::kMetresPerSecondToMph));
    car->fwd = car->GetTransform().Forward();
    // The previous position is put behind the car, so the step from there to the current position
    // points along the direction. This holds even at 0 mph, where the velocity itself has no
    // direction.
    car->prevpos = car->GetTransform().Position() - direction * 0.1f;
  }
};

TEST_F(CarControllerTest, LoadingFindsTheWheelsByNameAndTheWakeAddsALandCharacter) {
  CarController* car = Settled();
  for (int i = 0; i < CarController::kWheels; ++i) {
    EXPECT_TRUE(car->WheelColliders[static_cast<size_t>(i)]);
    EXPECT_TRUE(car->WheelMeshes[static_cast<size_t>(i)]);
    EXPECT_TRUE(car->WheelEffects[static_cast<size_t>(i)]);
  }
  EXPECT_EQ(car->WheelColliders[0]->GetGameObject().Name(), "WheelHubFrontRight");
  EXPECT_EQ(car->MaxHandbrakeTorque, FLT_MAX);
  EXPECT_EQ(car->BaseMaxTorque, 2500.0f);
  // This is the CentreOfMassOffset that MakeCar sets, so the controller has passed its own field
  // on to the body.
  EXPECT_EQ(BodyOf(car)->CenterOfMass(), Vector3(0, -0.3f, 0));
  EXPECT_TRUE(car->GetTransform().Find("Parts")->GetGameObject().ActiveSelf());
  auto* character = car->GetGameObject().GetComponent<QVX::Generic::GenericMainCharacter>();
  ASSERT_NE(character, nullptr);
  EXPECT_EQ(character->controllableType, QVX::Generic::GenericMainCharacter::cControllableType::land);
  EXPECT_TRUE(log_.Contains("WARNING: There is no InGameHudManager in the scene, you need one to make car controller works"));
  // The hub is two levels below the car's root, so the lookup has to climb past "WheelsHubs". The
  // ground has no car above it and gives null.
  EXPECT_EQ(QVX::Garage::BasicFunctions::GetParentCarController(&car->WheelColliders[2]->GetTransform()), car);
  EXPECT_EQ(QVX::Garage::BasicFunctions::GetParentCarController(&GameObject::Find("Ground")->GetTransform()), nullptr);
}

TEST_F(CarControllerTest, TheDriveBranchesSuperBrakeBrakeOrReverse) {
  CarController* car = Settled();
  // Wheel 0: the rear wheels' brake is the handbrake's.
  WheelCollider* wheel = car->WheelColliders[0].Get();
  struct Case {
    const char* what;
    float mph;
    Vector3 direction;
    bool movingBack;
    float brake, motor;  // on wheel 0 after the step
    bool superBrake;
  };
  // All cases run on the same car, one after the other. The sideways direction {1, 0, 0.5} lies
  // about 63 degrees off the nose, which is beyond the 50 degree limit, so its 30 mph does not
  // lead to braking.
  const Case cases[] = {
      // Fast and along the nose: super brake and the brake torque.
      {"braking at speed", 30.0f, {0, 0, 1}, false, 20000.0f, 0.0f, true},
      // Slow: reverse torque even though it still rolls forward (after the super brake's lerp).
      {"at walking pace", 4.0f, {0, 0, 1}, false, 0.0f, -500.0f, true},
      // Fast but sliding sideways (at 50 degrees or more): reverse, not brake.
      {"sliding sideways", 30.0f, {1, 0, 0.5f}, false, 0.0f, -500.0f, true},
      // Rolling backwards: no super brake, only the reverse torque.
      {"rolling back", 4.0f, {0, 0, -1}, true, 0.0f, -500.0f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Rolling(car, c.mph, c.direction);
    const float before = Vec3::Magnitude(BodyOf(car)->Velocity());
    // Each case starts from the same finite torque, so nothing left by the case before can decide
    // the check at the end of the loop.
    car->CurrentTorque = 100.0f;
    car->Move(0.0f, -1.0f, -1.0f, 0.0f);
    // The brake goes in as -1 and is stored as 1: Move takes it negative and keeps it positive.
    EXPECT_EQ(car->BrakeInput, 1.0f);
    // The brake column counts only for the cases that roll forward.
    if (!c.movingBack) {
      EXPECT_FLOAT_EQ(wheel->BrakeTorque(), c.brake);
    }
    EXPECT_FLOAT_EQ(wheel->MotorTorque(), c.motor);
    const float after = Vec3::Magnitude(BodyOf(car)->Velocity());
    // No physics frame runs between the two speed readings, so a drop can only come from Move
    // changing the velocity itself.
    if (c.superBrake)
      EXPECT_LT(after, before);
    else
      EXPECT_FLOAT_EQ(after, before);
    // The super brake left an infinite torque that traction control brought back.
    EXPECT_TRUE(std::isfinite(car->CurrentTorque));
  }
}

TEST_F(CarControllerTest, AnInfiniteTorqueWithoutThrottleDrivesNothingAndNoNaNReachesTheBody) {
  CarController* car = Settled();
  Rolling(car, 0.0f);
  // Infinity times a throttle of zero is NaN, so this is the input that could poison the wheels.
  // MotorActualTorque turns NaN into 0, which is what each wheel must show here.
  car->CurrentTorque = Mathf::Infinity;
  car->Move(0.0f, 0.0f, 0.0f, 0.0f);
  for (auto& w : car->WheelColliders) EXPECT_EQ(w->MotorTorque(), 0.0f);
  // Set again because the Move before may have changed it. With full throttle the product stays
  // infinite and must end at the wheel limit.
  car->CurrentTorque = Mathf::Infinity;
  car->Move(0.0f, 1.0f, 0.0f, 0.0f);
  for (auto& w : car->WheelColliders) EXPECT_EQ(w->MotorTorque(), CarController::kMaxWheelTorque);
  // A car with no top speed and no gears still gives numbers.
  car->TopSpeed = 0.0f;
  // Both values are natural divisors, for the speed share and for the gear limits, and 0 / 0 would
  // give NaN. The easy settings go off as well, since they would write their own top speed over
  // the zero.
  car->NoOfGears = 0;
  car->useSuperEasySettings = false;
  Frames(4);
  const Vector3 v = BodyOf(car)->Velocity();
  EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z));
  EXPECT_TRUE(std::isfinite(car->Revs));
}

TEST_F(CarControllerTest, WheelTorqueIsClampedAndPulledBackBeyondMaxRpm) {
  CarController* car = Settled();
  WheelCollider* wheel = car->WheelColliders[0].Get();
  // Requests are held between -2000 and 2000, and 700 passes unchanged. NaN needs its own rule
  // because comparisons with it are false, so a plain clamp would let it through.
  EXPECT_EQ(car->MotorActualTorque(*wheel, 5000.0f), 2000.0f);
  EXPECT_EQ(car->MotorActualTorque(*wheel, -5000.0f), -2000.0f);
  EXPECT_EQ(car->MotorActualTorque(*wheel, 700.0f), 700.0f);
  EXPECT_EQ(car->MotorActualTorque(*wheel, NAN), 0.0f);
  // Spin the wheel up in the air past the limit, then ask again.
  car->SetEnabled(false);
  // The controller is off so that it cannot overwrite this torque, and the car is lifted to 50 so
  // that the ground does not hold the wheel back. The loop gives up after 40 frames, and the
  // assertion then reports a wheel that did not get fast enough.
  wheel->SetMotorTorque(2000.0f);
  car->GetTransform().SetPosition({0, 50, 0});
  for (int i = 0; i < 40 && wheel->Rpm() <= 3000.0f; ++i) Frames(1);
  ASSERT_GT(wheel->Rpm(), 3000.0f);
  // The same request that gave 700 at low rpm now gives a torque the other way, which slows the
  // wheel down.
  EXPECT_EQ(car->MotorActualTorque(*wheel, 700.0f), -200.0f);
}

TEST_F(CarControllerTest, TheSpeedCapHoldsMaxSpeedInTheChosenUnit) {
  CarController* car = Settled();
  // The cap is the top speed times the special multiplier. With the easy settings off and a
  // multiplier of 1 it is exactly 50 in the chosen unit.
  car->useSuperEasySettings = false;
  car->SpecialSpeedMultiplier = 1.0f;
  car->TopSpeed = 50.0f;
  struct Case {
    CarController::SpeedType type;
    float factor;
    float over;  // the speed driven, in the chosen unit
  };
  // The two large values are both about 40 m/s: 89.5 / 2.237 and 144 / 3.6. They must come down to
  // about 22.35 m/s for mph and 13.89 m/s for kph, so a mixed-up unit would show.
  for (const Case& c : {Case{CarController::SpeedType::MPH, 2.23693633f, 89.5f}, Case{CarController::SpeedType::KPH, 3.6f, 144.0f},
                        // Just past the cap is past it.
                        Case{CarController::SpeedType::MPH, 2.23693633f, 50.2f}, Case{CarController::SpeedType::KPH, 3.6f, 50.2f}}) {
    SCOPED_TRACE(c.over);
    car->speedType = c.type;
    BodyOf(car)->SetVelocity({0, 0, c.over / c.factor});
    car->prevpos = car->GetTransform().Position();
    car->Move(0.0f, 0.0f, 0.0f, 0.0f);
    EXPECT_NEAR(Vec3::Magnitude(BodyOf(car)->Velocity()), 50.0f / c.factor, 1e-3f);
  }
  // Below the cap, however near it: untouched.
  car->speedType = CarController::SpeedType::MPH;
  // These speeds are in metres per second: 10 is about 22.4 mph, and the second is 49.8 mph, just
  // under the cap.
  for (float under : {10.0f, 49.8f / CarController::kMetresPerSecondToMph}) {
    BodyOf(car)->SetVelocity({0, 0, under});
    car->prevpos = car->GetTransform().Position();
    car->Move(0.0f, 0.0f, 0.0f, 0.0f);
    EXPECT_NEAR(Vec3::Magnitude(BodyOf(car)->Velocity()), under, 1e-3f);
  }
}

TEST_F(CarControllerTest, RevsAndGearsFollowTheSpeedShare) {
  CarController* car = Settled();
  car->useSuperEasySettings = false;
  car->SpecialSpeedMultiplier = 1.0f;
  car->TopSpeed = 100.0f;
  // Half the top speed in gear 0 of 5: up one gear per step while above the next limit.
  BodyOf(car)->SetVelocity({0, 0, 50.0f / CarController::kMetresPerSecondToMph});
  car->prevpos = car->GetTransform().Position();
  car->GearFactor = 0.0f;
  car->Move(0.0f, 0.0f, 0.0f, 0.0f);
  // The speed share is 50 / 100 = 0.5, well above gear 0's limit of 1/5, yet a single step moves
  // up only one gear.
  EXPECT_EQ(car->GearNum, 1);
  EXPECT_FLOAT_EQ(car->Revs, car->GearFactor);  // worked out in gear 0, before the shift
  car->Move(0.0f, 0.0f, 0.0f, 0.0f);
  // Revs in gear 1: u(u(0, 1, c(0.2)), u(1, 1, 0.2), GearFactor) with c(x) = 1 - (1 - x)^2.
  const float low = 1.0f - 0.8f * 0.8f;
  // Here low is 0.36, so the revs in gear 1 run from 0.36 at gear factor 0 up to 1 at gear factor
  // 1.
  EXPECT_NEAR(car->Revs, low + (1.0f - low) * car->GearFactor, 1e-4f);
  // The previous step already reached gear 2, as 0.5 is above 2/5. These extra steps show that it
  // stays there.
  for (int i = 0; i < 3; ++i) car->Move(0.0f, 0.0f, 0.0f, 0.0f);
  EXPECT_EQ(car->GearNum, 2);  // 0.5 lies between 2/5 and 3/5
  BodyOf(car)->SetVelocity({0, 0, 0.0f});
  car->Move(0.0f, 0.0f, 0.0f, 0.0f);
  EXPECT_EQ(car->GearNum, 1);  // one down per step
  // The gear factor moves at 5 x the frame time towards the share within the gear.
  car->GearNum = 0;
  car->GearFactor = 0.0f;
  BodyOf(car)->SetVelocity({0, 0, 10.0f / CarController::kMetresPerSecondToMph});
  car->Move(0.0f, 0.0f, 0.0f, 0.0f);
  // 10 of 100 is a share of 0.1. Gear 0 spans 0 to 0.2, so the target within the gear is 0.5, and
  // one step covers only part of the way from 0.
  EXPECT_NEAR(car->GearFactor, Mathf::Lerp(0.0f, 0.5f, Time::DeltaTime() * 5.0f), 1e-3f);
}

TEST_F(CarControllerTest, TractionControlCutsTorqueOnlyWhileTheDrivenWheelsSlip) {
  CarController* car = Settled();
  car->useSuperEasySettings = false;
  car->FullTorqueOverAllWheels = 2500.0f;
  car->CurrentTorque = 1000.0f;
  car->SlipLimit = -100.0f;  // every wheel counts as slipping
  Rolling(car, 0.0f);
  car->Move(0.0f, 0.0f, 0.0f, 0.0f);
  // Each slipping driven wheel takes off 10: four of them bring 1000 down to 960. With rear-wheel
  // drive only two count, which leads to 940 below.
  EXPECT_FLOAT_EQ(car->CurrentTorque, 1000.0f - 4 * 10.0f);
  car->carDriveType = CarController::CarDriveType::RearWheelDrive;
  car->Move(0.0f, 0.0f, 0.0f, 0.0f);
  EXPECT_FLOAT_EQ(car->CurrentTorque, 960.0f - 2 * 10.0f);
  car->SlipLimit = 100.0f;  // none slips: back up, capped at the full torque
  car->CurrentTorque = 2495.0f;
  car->Move(0.0f, 0.0f, 0.0f, 0.0f);
  EXPECT_FLOAT_EQ(car->CurrentTorque, 2500.0f);
}

TEST_F(CarControllerTest, SuperEasySettingsAndTheButtonsDriveThePlayerCar) {
  CarController* car = Settled();
  auto* hud = GameObject::Create("Hud")->AddComponent<QVX::Garage::InGameHudManager>();
  // With mobile controls on, the car's input comes from the named virtual buttons pressed below.
  hud->mobileControls = true;
  Frames(1);
  VirtualInput::RegisterButton("Accel");
  VirtualInput::RegisterButton("Left");
  VirtualInput::SetButtonDown("Accel");
  VirtualInput::SetButtonDown("Left");
  Frames(16);
  // The test sets none of these limits; the easy settings supply them. The full torque is 22500,
  // nine times the base torque of 2500, and holding Left gives the whole steering angle of 30 to
  // the negative side.
  EXPECT_EQ(car->SlipLimit, 10.0f);
  EXPECT_EQ(car->TopSpeed, 40.0f);
  EXPECT_EQ(car->FullTorqueOverAllWheels, 9 * 2500.0f);
  EXPECT_EQ(car->MaximumSteerAngle, 30.0f);
  EXPECT_EQ(car->h, -1.0f);
  EXPECT_EQ(car->v, 1.0f);
  EXPECT_FLOAT_EQ(car->SteerAngle, -30.0f);
  EXPECT_GT(car->CurrentSpeed(), 5.0f);
  EXPECT_LE(car->CurrentSpeed(), 50.0f + 1e-3f);  // 40 x 1.25
  // The buttons are held in VirtualInput and not in the scene, so they are released here to leave
  // no pressed input behind.
  VirtualInput::SetButtonUp("Accel");
  VirtualInput::SetButtonUp("Left");
}

TEST_F(CarControllerTest, ABoostingCarThatTouchesAnotherCarDropsToWalkingPace) {
  CarController* car = MakeCar("Booster", {0, 0.9f, 0});
  CarController* other = MakeCar("Other", {0, 0.9f, 30});
  Frames(4);
  // EnableBoost works only while boostAllowed is set, which the second car shows by staying
  // unboosted.
  car->boostAllowed = true;
  car->boostTime = 5.0f;
  car->EnableBoost();
  other->boostAllowed = false;
  other->EnableBoost();
  EXPECT_FALSE(other->IsBoosting());
  // At most 40 frames of 0.0625 s are run, 2.5 s in all. That is less than the boost time of 5 s,
  // so the boost must end through the contact and not by running out.
  for (int i = 0; i < 40 && car->IsBoosting(); ++i) Frames(1, 0.0625f);
  EXPECT_FALSE(car->IsBoosting());
  EXPECT_TRUE(log_.Contains("Disable boost for Booster"));
  EXPECT_LT(Vec3::Magnitude(BodyOf(car)->Velocity()), 20.0f);
}

TEST_F(CarControllerTest, AWreckShowsTheLooseWheelsOnceAndARestoreHidesThem) {
  CarController* car = Settled();
  auto* damage = car->GetGameObject().AddComponent<QVX::Garage::DestructibleObject>();
  Frames(1);
  car->DestroyCar();
  ASSERT_TRUE(car->GetDestroyed());
  ASSERT_EQ(car->fakeWheelList.size(), 4u);
  GameObject* loose = car->fakeWheelList[2].Get();
  EXPECT_TRUE(loose->ActiveSelf());
  // A loose wheel appears exactly where the mounted one stands, so the swap does not make it jump.
  EXPECT_EQ(loose->GetTransform().Position(), car->WheelMeshes[2]->GetTransform().Position());
  EXPECT_EQ(loose->GetTransform().Parent()->Name(), "_FAKE_WHEELS");
  car->DestroyCar();  // once only: no second set
  EXPECT_EQ(GameObject::Find("_FAKE_WHEELS")->GetTransform().ChildCount(), 4);
  damage->damageLevel = 60.0f;
  // The reload puts the car 2 above the saved point, turns its nose along the saved direction,
  // stops it and clears the damage of 60. The loose wheels are hidden, not destroyed, which is why
  // the pointer taken earlier can still be read.
  car->lastRestorePosition = {5, 0, 5};
  car->lastRestoreDirection = {1, 0, 0};
  car->ReloadCarInLastCheckPoint();
  EXPECT_FALSE(car->GetDestroyed());
  EXPECT_FALSE(loose->ActiveSelf());
  EXPECT_EQ(damage->GetDamageLevel(), 0.0f);
  EXPECT_EQ(car->GetTransform().Position(), Vector3(5, 2, 5));
  EXPECT_NEAR(Vec3::Dot(car->GetTransform().Forward(), {1, 0, 0}), 1.0f, 1e-5f);
  EXPECT_EQ(BodyOf(car)->Velocity(), Vector3(0.0f));
}

TEST_F(CarControllerTest, LockedTo2DTheCarKeepsItsLaneAndSpinsOnlyAboutItsSideAxis) {
  CarController* car = Settled();
  car->lockedTo2D = true;
  Frames(1);
  // Position along x is frozen to hold the lane, while y and z stay free for jumping and driving.
  // Of the rotations only the one about x is left, so the car can still pitch.
  EXPECT_EQ(BodyOf(car)->Constraints(), RigidbodyConstraints::FreezePositionX | RigidbodyConstraints::FreezeRotationY |
                                            RigidbodyConstraints::FreezeRotationZ);
  EXPECT_EQ(car->SteerAngle, 0.0f);
}

}  // namespace
