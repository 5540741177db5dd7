// The vehicle handler: entering and leaving, the HUD's button groups, near-vehicle
// detection, the kill zone, and a vehicle or driver lost on the way.
#include <gtest/gtest.h>

#include "kit/fieldkit/trafficvehiclekiller.h"
#include "kit/foundations/basicdefines.h"
#include "kit/foundations/genericobjectbase.h"
#include "tests/kit/fieldkit/vehiclefixture.h"

namespace {

using engine::GameObject;
using engine::KeyCode;
using engine::Vector3;

// Compares each axis by itself with a tolerance of 0.001, which absorbs float rounding; what names
// the failed check in the output.
void ExpectNear(const Vector3& a, const Vector3& b, const char* what) {
  EXPECT_NEAR(a.x, b.x, 1e-3f) << what;
  EXPECT_NEAR(a.y, b.y, 1e-3f) << what;
  EXPECT_NEAR(a.z, b.z, 1e-3f) << what;
}

class VehicleHandlerTest : public VehicleTest {
 protected:
  // A vehicle 10 along x with one exit point 3 to its right, started.
  ManageableVehicle* Parked(VehicleType type = VehicleType::car, const Vector3& at = {10, 0, 0}) {
    VehicleSetup setup;
    setup.type = type;
    setup.at = at;
    // The single point with index 0 lands at local x = 3, so leaving a vehicle at {10, 0, 40} puts
    // the hero at {13, 0, 40}.
    setup.exitIndexes = {0};
    ManageableVehicle* vehicle = MakeVehicle("Vehicle", setup);
    Frames(1);
    return vehicle;
  }
  // Walks up to the vehicle's side (into its detector) and presses the action key.
  void Enter(ManageableVehicle* vehicle) {
    // 1.5 from the centre is past the body's side at 0.9 but within the detector's default radius
    // of 2.
    WalkTo(vehicle->GetTransform().Position() + Vector3(1.5f, 0, 0));
    // A failed ASSERT returns from this helper only, and the calling test goes on with its next
    // line.
    ASSERT_EQ(handler_->lastVehicleNear.Get(), vehicle);
    PressKey(KeyCode::F);
    ASSERT_TRUE(handler_->InsideVehicle());
  }
  // The button is hidden through its Image and not by deactivating its object, so the Image is
  // what counts here. A handler without the button gives false.
  bool EnterButtonShown() const {
    return handler_->EnterVehicleButton && handler_->EnterVehicleButton->GetComponent<engine::Image>()->Enabled();
  }
  // Needs a world made with a camera, as the handle is dereferenced unchecked.
  GameObject& Camera() const { return handler_->VehicleCamera->GetGameObject(); }
};

// Each round drives one kind of vehicle and checks the full swap both ways: hero off, Real and
// camera on, the right button group shown, then all of it reversed on leaving.
TEST_F(VehicleHandlerTest, EnteringAndLeavingSwapTheHeroForTheVehicleAndTheButtonGroupsByKind) {
  MakeWorld();
  // Set before the first entry, because each round expects to find this value in the controller's
  // useSuperEasySettings.
  handler_->superSpeedCars = false;
  struct Case {
    VehicleType type;
    bool car, air;
    const char* leave;  // the touch control that leaves, if the kind's group has one
  } cases[] = {
      {VehicleType::car, true, false, VehicleHandler::LEAVE_BUTTON},
      {VehicleType::motorbike, true, false, VehicleHandler::LEAVE_BUTTON},  // the car's pedals suit a bike
      {VehicleType::copter, false, true, VehicleHandler::LEAVE_BUTTON},
      {VehicleType::plane, false, true, VehicleHandler::LEAVE_BUTTON},
  };
  ManageableVehicle* other = Parked(VehicleType::car, {-40, 0, 0});
  float z = 0.0f;
  for (const Case& c : cases) {
    // The vehicles stand at z = 40, 80, 120 and 160, far enough apart that the hero meets one
    // detector at a time.
    ManageableVehicle* vehicle = Parked(c.type, {10, 0, z += 40.0f});
    Enter(vehicle);
    // Reports a second vehicle by a direct call while the hero drives, which must not replace the
    // one he sits in.
    handler_->NewVehicleNear(other);
    Frames(1);
    EXPECT_EQ(handler_->lastVehicleNear.Get(), vehicle) << "the driven vehicle stays the one at hand";
    auto* controller = vehicle->GetVehicleController();
    EXPECT_FALSE(hero_->GetGameObject().ActiveSelf());
    EXPECT_TRUE(vehicle->Real->ActiveSelf());
    EXPECT_TRUE(Camera().ActiveSelf());
    EXPECT_EQ(handler_->VehicleCamera->vehicleController.Get(), controller);
    EXPECT_FALSE(controller->useSuperEasySettings) << "copied from the handler";
    EXPECT_FALSE(hud_->crosshairAllowed);
    EXPECT_FALSE(hud_->PlayerButtons->ActiveSelf());
    EXPECT_EQ(hud_->CarButtons->ActiveSelf(), c.car) << static_cast<int>(c.type);
    EXPECT_EQ(hud_->AirButtons->ActiveSelf(), c.air) << static_cast<int>(c.type);

    if (c.leave) {
      Tap(c.leave);
      Frames(2);  // the tap, then its release
    } else {
      PressKey(KeyCode::F);
    }
    EXPECT_FALSE(handler_->InsideVehicle()) << static_cast<int>(c.type);
    EXPECT_TRUE(hero_->GetGameObject().ActiveSelf());
    ExpectNear(hero_->GetTransform().Position(), vehicle->GetTransform().Position() + Vector3(3, 0, 0),
               "at the exit point");
    EXPECT_GT(hero_->repositionatePlayerDisabledThisFrameCounter, 0.0f) << "no send-back right after leaving";
    EXPECT_FALSE(vehicle->Real->ActiveSelf());
    EXPECT_FALSE(Camera().ActiveSelf());
    EXPECT_TRUE(hud_->crosshairAllowed);
    EXPECT_TRUE(hud_->PlayerButtons->ActiveSelf());
    EXPECT_FALSE(hud_->CarButtons->ActiveSelf());
    EXPECT_FALSE(hud_->AirButtons->ActiveSelf());
    // The exit point is 3 out and the detector reaches 2, so the hero does not land in the
    // detector again. What he used last is still remembered.
    EXPECT_FALSE(handler_->lastVehicleNear);
    EXPECT_EQ(handler_->lastUsedVehicle.Get(), vehicle);
  }
}

// Goes through the states in order: nothing near, near, inside, and near a vehicle that then
// disappears. Both the touch button and the key are tried with nothing near.
TEST_F(VehicleHandlerTest, TheEnterButtonShowsWhileAVehicleIsNearAndARequestWithoutOneDoesNothing) {
  MakeWorld();
  ManageableVehicle* vehicle = Parked();
  EXPECT_FALSE(EnterButtonShown());
  Tap(VehicleHandler::ENTER_BUTTON);
  Frames(2);
  PressKey(KeyCode::F);
  EXPECT_FALSE(handler_->InsideVehicle()) << "nothing near";
  EXPECT_TRUE(hero_->GetGameObject().ActiveSelf());

  WalkTo({11.5f, 0, 0});
  EXPECT_TRUE(EnterButtonShown());
  Tap(VehicleHandler::LEAVE_BUTTON);
  Frames(2);
  EXPECT_FALSE(handler_->InsideVehicle()) << "the leave control does not enter";
  Tap(VehicleHandler::ENTER_BUTTON);
  Frames(2);
  EXPECT_TRUE(handler_->InsideVehicle());
  EXPECT_EQ(handler_->lastVehicleNear.Get(), vehicle);
  EXPECT_FALSE(EnterButtonShown());

  // A vehicle taken away while the hero stands at it is no longer at hand.
  PressKey(KeyCode::F);
  ASSERT_FALSE(handler_->InsideVehicle());
  // A fresh vehicle at z = 40 keeps the first one, at z = 0, out of this part.
  ManageableVehicle* gone = Parked(VehicleType::car, {10, 0, 40});
  WalkTo({11.5f, 0, 40});
  ASSERT_EQ(handler_->lastVehicleNear.Get(), gone);
  // The hero does not move here, so the handler has to drop the vehicle because it is inactive and
  // not because he walked off.
  gone->GetGameObject().SetActive(false);
  PressKey(KeyCode::F);
  EXPECT_FALSE(handler_->InsideVehicle());
  // An entry followed by a leave would have put him at the exit point, x = 13.
  EXPECT_NEAR(hero_->GetTransform().Position().x, 11.5f, 1e-3f) << "never in it, so never put out of it";
  EXPECT_FALSE(handler_->lastVehicleNear);
  EXPECT_FALSE(EnterButtonShown());
}

// The handler holds one near vehicle, not a list, so leaving a detector clears it even when the
// hero still stands in another.
TEST_F(VehicleHandlerTest, AHeroInTwoDetectorsKeepsTheLastEnteredAndLeavingEitherClearsIt) {
  MakeWorld();
  VehicleSetup setup;
  setup.at = {10, 0, 0};
  // With radius 3 and the hero 1.5 to the side, each detector covers about 2.6 either way along z:
  // a from -2.6 to 2.6, b from 1.9 to 7.1. So z = -1 is in a, 2.25 in both and 5.5 in b alone.
  setup.detectorRadius = 3.0f;
  ManageableVehicle* a = MakeVehicle("A", setup);
  setup.at = {10, 0, 4.5f};
  ManageableVehicle* b = MakeVehicle("B", setup);
  Frames(1);
  WalkTo({11.5f, 0, -1.0f});  // in a's detector only
  EXPECT_EQ(handler_->lastVehicleNear.Get(), a);
  WalkTo({11.5f, 0, 2.25f});  // in both; b's entered last
  EXPECT_EQ(handler_->lastVehicleNear.Get(), b);
  WalkTo({11.5f, 0, 5.5f});  // out of a's
  EXPECT_FALSE(handler_->lastVehicleNear);
  // The hero never drove b, so being near a vehicle is enough to make it the last used one.
  EXPECT_EQ(handler_->lastUsedVehicle.Get(), b);
}

// The first half sends a driven vehicle into the zone, the second a parked one, since only the
// first may move the hero.
TEST_F(VehicleHandlerTest, TheKillZoneTakesTheDrivenVehicleAndLeavesTheHeroWhereItPutHim) {
  MakeWorld();
  ManageableVehicle* vehicle = Parked();
  Enter(vehicle);
  GameObject* zone = GameObject::Create("KillZone");
  zone->GetTransform().SetPosition({60, 0, 0});
  zone->AddComponent<engine::BoxCollider>()->SetSize({4, 4, 4});
  zone->GetComponent<engine::BoxCollider>()->SetIsTrigger(true);
  zone->AddComponent<QVX::Fieldkit::TrafficVehicleKiller>();
  // Lets the zone start before anything is put into it.
  Frames(1);
  // Only Real is moved, as driving would do. Its exit point goes along, from local x = 3 to x =
  // 63, just outside the zone's edge at 62.
  vehicle->Real->GetTransform().SetPosition({60, 0, 0});
  Frames(2);
  EXPECT_FALSE(handler_->InsideVehicle());
  EXPECT_TRUE(hero_->GetGameObject().ActiveSelf());
  ExpectNear(hero_->GetTransform().Position(), {63, 0, 0}, "the exit point as the zone found it");
  ExpectNear(vehicle->GetTransform().Position(), QVX::Basics::BasicDefines::TOO_FAR_POSITION, "parked away");
  EXPECT_FALSE(vehicle->GetGameObject().ActiveSelf());
  EXPECT_FALSE(Camera().ActiveSelf());
  EXPECT_TRUE(hud_->PlayerButtons->ActiveSelf());

  // The vehicle the hero used last, but left, is taken without touching the hero.
  ManageableVehicle* left = Parked(VehicleType::car, {0, 0, 40});
  Enter(left);
  PressKey(KeyCode::F);
  ASSERT_FALSE(handler_->InsideVehicle());
  WalkTo({0, 0, 20});
  ASSERT_EQ(handler_->lastUsedVehicle.Get(), left);
  // Leaving switched Real off, so Impostor is the part that stands for the parked vehicle and
  // meets the zone.
  left->Impostor->GetTransform().SetPosition({60, 0, 0});
  Frames(2);
  EXPECT_FALSE(left->GetGameObject().ActiveSelf());
  ExpectNear(hero_->GetTransform().Position(), {0, 0, 20}, "not moved");
  EXPECT_FALSE(handler_->InsideVehicle());
}

TEST_F(VehicleHandlerTest, AVehicleLostUnderTheHeroOrADriverWhoDiesLeavesTheHeroOutside) {
  MakeWorld();
  struct Case {
    bool destroyVehicle;
    // A destroyed vehicle takes its exit points with it, so the hero appears at its centre; a dead
    // driver is put out at the point 3 to the side.
    Vector3 expected;  // relative to the vehicle
  } cases[] = {{true, {0, 0, 0}}, {false, {3, 0, 0}}};
  float z = 0.0f;
  for (const Case& c : cases) {
    ManageableVehicle* vehicle = Parked(VehicleType::car, {10, 0, z += 40.0f});
    // Copied now, because the vehicle cannot be asked once it is destroyed.
    const Vector3 at = vehicle->GetTransform().Position();
    Enter(vehicle);
    if (c.destroyVehicle)
      engine::Destroy(&vehicle->GetGameObject());
    else
      hero_->GoToDeadState("test");
    Frames(2);
    EXPECT_FALSE(handler_->InsideVehicle()) << c.destroyVehicle;
    EXPECT_TRUE(hero_->GetGameObject().ActiveSelf());
    ExpectNear(hero_->GetTransform().Position(), at + c.expected, "beside where it was");
    EXPECT_FALSE(Camera().ActiveSelf());
    EXPECT_TRUE(hud_->PlayerButtons->ActiveSelf());
    EXPECT_TRUE(hud_->crosshairAllowed);
    // The pointer may be read only in the round that did not destroy the vehicle.
    if (!c.destroyVehicle) {
      EXPECT_FALSE(vehicle->Real->ActiveSelf()) << "the vehicle is parked again";
    }
    // The next round has to enter a vehicle again, which a dead hero cannot do.
    hero_->Resurrect("test");
  }

  ManageableVehicle* vehicle = Parked(VehicleType::car, {10, 0, 200});
  WalkTo({11.5f, 0, 200});
  // He dies beside the vehicle and not in it, so it stays the near one while the key has no
  // effect.
  hero_->GoToDeadState("test");
  PressKey(KeyCode::F);
  EXPECT_EQ(handler_->lastVehicleNear.Get(), vehicle);
  EXPECT_FALSE(handler_->InsideVehicle()) << "the dead do not get in";
}

TEST_F(VehicleHandlerTest, TheLastUsedVehicleKeepsWorkingAtAnyDistance) {
  MakeWorld();
  ManageableVehicle* vehicle = Parked();
  auto* working = vehicle->GetGameObject().AddComponent<QVX::Generic::GenericObjectBase>();
  Enter(vehicle);
  PressKey(KeyCode::F);
  // Cleared by hand after the ride, so finding it true a frame later shows that it is set again
  // while the vehicle is the last used one, and not just once on entering.
  working->temporalInfiniteWorkingDistance = false;
  Frames(1);
  EXPECT_TRUE(working->temporalInfiniteWorkingDistance);
}

TEST_F(VehicleHandlerTest, WithoutACameraItWarnsAndWithoutAHudItDoesNothing) {
  MakeWorld(false);
  EXPECT_TRUE(log_.Contains("WARNING: There is no VehicleCamera as a child"));
  ManageableVehicle* vehicle = Parked();
  // Entering works without a camera; the handler's VehicleCamera must not be touched in this test.
  Enter(vehicle);
  EXPECT_FALSE(hero_->GetGameObject().ActiveSelf());

  // From here on hud_ points to a destroyed object and must not be used. The frame after it lets
  // the destruction take effect before the key is pressed.
  engine::Destroy(&hud_->GetGameObject());
  Frames(1);
  PressKey(KeyCode::F);
  EXPECT_TRUE(handler_->InsideVehicle()) << "no HUD, no toggle";
}

}  // namespace
