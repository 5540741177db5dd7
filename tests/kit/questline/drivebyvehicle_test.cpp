// A drive mission played with the kit's own hero and car: the hero walks into the
// marker's trigger and presses M, enters a parked car, and drives it to the target.
#include "kit/questline/mission_drivetoplace.h"
#include "kit/questline/missionhandler.h"
#include "kit/world/missiondisksaver.h"
#include "kit/world/savegameshandler.h"
#include "minimapscene.h"
#include "tests/kit/fieldkit/vehiclefixture.h"

namespace {

using engine::Vector3;
using QVX::Questline::GenericMission;
using QVX::Questline::Mission_DriveToPlace;

// Plays one drive mission from end to end, with walking and key presses in place of direct calls
// on the mission. The hero starts it on foot at the marker, enters the car, and the car is then
// set down near the target, so the mission sees a real change of vehicle. The mission file and
// save game objects are unloaded before and after the test, so no state held in memory passes
// between tests.
class DriveByVehicleTest : public VehicleTest {
 protected:
  DriveByVehicleTest() { DropSaveFiles(); }
  ~DriveByVehicleTest() override { DropSaveFiles(); }
  static void DropSaveFiles() {
    QVX::Questline::MissionDiskSaver::Unload();
    QVX::Questline::SavegamesHandler::Unload();
  }
};

TEST_F(DriveByVehicleTest, TheHeroStartsAtTheMarkerAndFinishesByCar) {
  MakeWorld();
  VehicleSetup setup;
  setup.at = {10, 0, 0};
  setup.exitIndexes = {0};
  ManageableVehicle* car = MakeVehicle("Car", setup);
  engine::GameObject* target = nullptr;
  Mission_DriveToPlace* mission = nullptr;
  Build([&] {
    MakeCameraAndMinimap();
    engine::GameObject::Create("MissionHandler")->AddComponent<QVX::Questline::MissionHandler>();
    target = engine::GameObject::Create("Target");
    target->GetTransform().SetPosition({10, 0, 60});
    engine::GameObject* marker = engine::GameObject::Create("Marker");
    marker->GetTransform().SetPosition({-10, 0, 0});
    marker->AddComponent<engine::BoxCollider>()->SetIsTrigger(true);
    mission = marker->AddComponent<Mission_DriveToPlace>();
    mission->index = 0;
    // The target and the allowed vehicle are set inside the build, before the mission's first
    // frame.
    mission->placeToGo.Reset(target);
    mission->weCanUseACar = true;
  });
  Frames(1);
  ASSERT_TRUE(mission->missionEnabled);

  WalkTo({-10, 0, 0});
  PressKey(engine::KeyCode::M);
  ASSERT_EQ(mission->state, GenericMission::cState::working);
  EXPECT_FALSE(target->ActiveSelf()) << "on foot";

  WalkTo(car->GetTransform().Position() + Vector3(1.5f, 0, 0));
  PressKey(engine::KeyCode::F);
  ASSERT_TRUE(handler_->InsideVehicle());
  // The target is still hidden when the hero gets in; the mission needs a frame to notice the car
  // and show it.
  Frames(1);
  EXPECT_TRUE(target->ActiveSelf()) << "in a car";
  EXPECT_EQ(mission->state, GenericMission::cState::working);

  // The car is placed, not driven: z 58 against the target's z 60 leaves 2, inside the arrival
  // distance of 4.
  car->Real->GetTransform().SetPosition({10, 0, 58});
  Frames(2);
  EXPECT_EQ(mission->state, GenericMission::cState::finishing);
  EXPECT_FALSE(target->ActiveSelf());
}

}  // namespace
