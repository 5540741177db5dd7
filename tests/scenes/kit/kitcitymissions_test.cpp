// The city's missions and streamed pieces, through the real scene.
#include "scenes/kit/kitcitymissions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "kit/combat/maincharacter.h"
#include "kit/combat/mainhud.h"
#include "kit/crowdsim/genericindividual.h"
#include "kit/fieldkit/minimapbase.h"
#include "kit/fieldkit/minimaphandler.h"
#include "kit/fieldkit/minimapindicator.h"
#include "kit/foundations/kitsceneregistry.h"
#include "kit/garage/carcontroller.h"
#include "kit/foundations/wearethemaincamera.h"
#include "kit/questline/mission_drivetoplace.h"
#include "kit/questline/mission_getcash.h"
#include "kit/questline/mission_killsomeone.h"
#include "kit/questline/mission_story.h"
#include "kit/questline/missionhandler.h"
#include "kit/sandlot/subscene.h"
#include "kit/world/missiondisksaver.h"
#include "kit/world/savegameshandler.h"
#include "platform/core/core.h"
#include "platform/input/inputsystem.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/camera.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "scenes/kit/kitautopilot.h"
#include "scenes/kit/kitcarthumbs.h"
#include "scenes/kit/kitcity.h"
#include "scenes/kit/kitcitymissionpilot.h"
#include "scenes/kit/kitscenes.h"
#include "tests/kit/combat/configfolder.h"

using engine::GameObject;
using engine::Vector3;
using QVX::Questline::GenericMission;
using QVX::Questline::MissionDiskSaver;
using QVX::Questline::SavegamesHandler;

class KitCityMissionsTest : public ::testing::Test {
 protected:
  KitCityMissionsTest() { DropSaves(); }
  ~KitCityMissionsTest() override {
    QVX::Basics::KitSceneRegistry::Clear();
    DropSaves();
  }
  // A new run of the program: nothing of the save files in memory.
  static void DropSaves() {
    MissionDiskSaver::Unload();
    SavegamesHandler::Unload();
  }
  // What an earlier run left on disk: these missions done.
  static void EarlierRunDid(const std::vector<int>& done) {
    MissionDiskSaver& saver = MissionDiskSaver::LoadIfNotExists();
    for (int index : done) saver.SetMissionFlag(index, 0);
    saver.SaveConfig();
    DropSaves();
  }
  void Boot() {
    engine::Debug::SetQuiet(true);
    QVX::Basics::KitSceneRegistry::Clear();
    scenes::RegisterKitScenes();
    ASSERT_TRUE(QVX::Basics::KitSceneRegistry::Boot(scenes::KitCitySceneIndex));
  }
  void Frames(int n) { engine_.StepFrames(n, 0.02f); }
  engine::InputState& Device() { return engine_.Service<engine::InputSystem>().State(); }

  // The city's missions by index.
  static std::vector<GenericMission*> Missions() {
    std::vector<GenericMission*> byIndex(scenes::KitCityMissionCount, nullptr);
    for (GenericMission* m : GameObject::FindObjectsOfType<GenericMission>(true))
      if (m->index >= 0 && m->index < scenes::KitCityMissionCount) byIndex[static_cast<size_t>(m->index)] = m;
    return byIndex;
  }
  static Vector3 Eye() { return QVX::Basics::WeAreTheMainCamera::RealCamera()->GetTransform().Position(); }
  static void HeroTo(const Vector3& at) { QVX::Armory::MainCharacter::Singleton->GetTransform().SetPosition(at); }
  static QVX::Sandlot::SubScene* Anchor(const std::string& name) {
    for (auto* anchor : GameObject::FindObjectsOfType<QVX::Sandlot::SubScene>(true))
      if (anchor->GetGameObject().Name() == name) return anchor;
    return nullptr;
  }

  ConfigFolder config_;
  engine::Engine engine_;
  engine::LogCapture log_;
};

TEST_F(KitCityMissionsTest, TheCityHasItsFourMarkersWithTheirWork) {
  Boot();
  Frames(5);
  const scenes::KitCitySize size;
  const auto missions = Missions();
  for (int i = 0; i < scenes::KitCityMissionCount; ++i) {
    SCOPED_TRACE(i);
    ASSERT_NE(missions[static_cast<size_t>(i)], nullptr);
    EXPECT_EQ(missions[static_cast<size_t>(i)]->GetGameObject().Name(), scenes::KitCityMissionMarkerName(i));
    EXPECT_EQ(missions[static_cast<size_t>(i)]->missionPayment, scenes::KitCityMissionPayment(i));
    ASSERT_TRUE(missions[static_cast<size_t>(i)]->minimapIndicator);
    EXPECT_EQ(missions[static_cast<size_t>(i)]->minimapIndicator->indicatorTexture, scenes::KitCityMissionIcon);
  }
  auto* drive = dynamic_cast<QVX::Questline::Mission_DriveToPlace*>(missions[0]);
  ASSERT_NE(drive, nullptr);
  EXPECT_TRUE(drive->weCanUseACar);
  ASSERT_TRUE(drive->placeToGo);
  EXPECT_FALSE(drive->placeToGo->ActiveSelf()) << "hidden until the hero drives";
  auto* cash = dynamic_cast<QVX::Questline::Mission_GetCash*>(missions[1]);
  ASSERT_NE(cash, nullptr);
  EXPECT_EQ(cash->cashTarget, scenes::KitCityCashTarget);
  auto* kill = dynamic_cast<QVX::Questline::Mission_KillSomeone*>(missions[2]);
  ASSERT_NE(kill, nullptr);
  ASSERT_EQ(static_cast<int>(kill->enemyList.size()), scenes::KitCityEnemies);
  for (const auto& enemy : kill->enemyList) {
    ASSERT_TRUE(enemy);
    EXPECT_TRUE(enemy->AIEnabled());
    EXPECT_FALSE(enemy->GetGameObject().ActiveSelf()) << "out of the way until the mission works";
  }
  ASSERT_EQ(kill->crowdList.size(), 1u);
  EXPECT_EQ(kill->linkedMission.Get(), missions[3]) << "the story follows the gunmen at once";
  ASSERT_NE(dynamic_cast<QVX::Questline::Mission_Story*>(missions[3]), nullptr);
  EXPECT_EQ(QVX::Questline::MissionHandler::Singleton->genericEnemiesIndicator, scenes::KitCityEnemyIcon);
  // The player's hero is still the player's: the gunmen are not.
  EXPECT_EQ(QVX::Armory::MainCharacter::Singleton->GetGameObject().Name(), "MainCharacter");
  EXPECT_EQ(QVX::Basics::WeAreTheMainCamera::RealCamera()->GetGameObject().Name(), "FirstPersonCamera");
}

// An earlier run's done missions decide which marker is out: only the lowest still to do.
TEST_F(KitCityMissionsTest, OnlyTheLowestMissionStillToDoIsOut) {
  const struct {
    std::vector<int> done;
    int expected;  // -1: none
  } cases[] = {{{}, 0}, {{0}, 1}, {{0, 1}, 2}, {{0, 2}, 1}, {{0, 1, 2}, 3}, {{0, 1, 2, 3}, -1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.expected);
    EarlierRunDid(c.done);
    Boot();
    Frames(3);
    const auto missions = Missions();
    for (int i = 0; i < scenes::KitCityMissionCount; ++i) {
      SCOPED_TRACE(i);
      ASSERT_NE(missions[static_cast<size_t>(i)], nullptr);
      EXPECT_EQ(missions[static_cast<size_t>(i)]->missionEnabled, i == c.expected);
      EXPECT_EQ(missions[static_cast<size_t>(i)]->GetGameObject().ActiveSelf(), i == c.expected);
    }
    QVX::Basics::KitSceneRegistry::Clear();
    DropSaves();
    MissionDiskSaver::LoadIfNotExists().RestartMissions();
    DropSaves();
  }
}

// What the player reads off the radar: the one icon shown is the enabled marker, at its
// bearing and scaled distance from the camera.
TEST_F(KitCityMissionsTest, TheMinimapShowsTheEnabledMarker) {
  EarlierRunDid({0});
  Boot();
  Frames(5);
  QVX::Fieldkit::MiniMapHandler* map = QVX::Fieldkit::MiniMapHandler::Singleton();
  ASSERT_NE(map, nullptr);
  ASSERT_NE(map->GetGameObject().GetTransform().Parent(), nullptr);
  EXPECT_EQ(map->GetGameObject().GetTransform().Parent()->GetGameObject().Name(), "MainHUD");
  const auto missions = Missions();
  for (int i = 0; i < scenes::KitCityMissionCount; ++i) {
    SCOPED_TRACE(i);
    QVX::Fieldkit::MiniMapIndicator* indicator = missions[static_cast<size_t>(i)]->minimapIndicator.Get();
    ASSERT_NE(indicator, nullptr);
    EXPECT_EQ(indicator->IsIndicatorVisible(), i == 1);
  }
  const engine::Image* icon = missions[1]->minimapIndicator->Indicator();
  const Vector3 delta = missions[1]->GetTransform().Position() - Eye();
  const float d = std::hypot(delta.x, delta.z);
  const float rim = map->actualRadious - missions[1]->minimapIndicator->indicatorSize * 0.5f;
  const Vector3 placed = icon->GetTransform().LocalPosition();
  EXPECT_NEAR(placed.x, delta.x / d * (d / scenes::KitCityMinimapRange) * rim, 0.01f);
  EXPECT_NEAR(placed.y, delta.z / d * (d / scenes::KitCityMinimapRange) * rim, 0.01f);
  EXPECT_GT(std::hypot(placed.x, placed.y), 1.0f) << "the marker is a block and more away";
}

// The autopilot finds its way by the minimap: what it reads off the icons is where the
// things are, for the marker, the drive's target and the gunmen, with the hero turned.
TEST_F(KitCityMissionsTest, WhatTheMinimapShowsIsWhereThingsAre) {
  Boot();
  Frames(5);
  const scenes::KitCitySize size;
  auto* hero = QVX::Armory::MainCharacter::Singleton.Get();
  hero->GetTransform().SetRotation(engine::Quat::Euler(0.0f, 70.0f, 0.0f));
  Frames(2);
  const auto missions = Missions();
  Vector3 seen;
  ASSERT_TRUE(scenes::ReadKitCityMinimap(scenes::KitCityMissionIcon, seen));
  const Vector3 marker = missions[0]->GetTransform().Position();
  EXPECT_NEAR(seen.x, marker.x, 0.05f);
  EXPECT_NEAR(seen.z, marker.z, 0.05f);
  EXPECT_FALSE(scenes::ReadKitCityMinimap(scenes::KitCityTargetIcon, seen)) << "hidden until the hero drives";
  EXPECT_FALSE(scenes::ReadKitCityMinimap(scenes::KitCityEnemyIcon, seen)) << "no gunmen out yet";

  // The drive's target shows while the hero is in a car; the gunmen once their mission works.
  auto* drive = dynamic_cast<QVX::Questline::Mission_DriveToPlace*>(missions[0]);
  drive->placeToGo->SetActive(true);
  drive->placeToGo->GetComponent<QVX::Fieldkit::MiniMapIndicator>()->isActive = true;
  auto* kill = dynamic_cast<QVX::Questline::Mission_KillSomeone*>(missions[2]);
  kill->InitialiseMissionWhenItsPossible(true);
  Frames(5);
  const struct {
    const char* sprite;
    Vector3 at;
  } shown[] = {{scenes::KitCityTargetIcon, scenes::KitCityDriveTargetPosition(size)},
               {scenes::KitCityEnemyIcon, kill->enemyList[0]->GetTransform().Position()}};
  for (const auto& s : shown) {
    SCOPED_TRACE(s.sprite);
    ASSERT_TRUE(scenes::ReadKitCityMinimap(s.sprite, seen));
    EXPECT_NEAR(seen.x, s.at.x, 0.05f);
    EXPECT_NEAR(seen.z, s.at.z, 0.05f);
  }
}

// The hero stands in the enabled marker: the description and the HUD's start button
// show, and a tap on the button starts the mission.
TEST_F(KitCityMissionsTest, TheHudsStartButtonStartsTheMissionAtItsMarker) {
  Boot();
  Frames(5);
  GenericMission* drive = Missions()[0];
  EXPECT_FALSE(scenes::TapKitButton(Device(), GenericMission::START_BUTTON)) << "away from the marker";
  HeroTo(drive->GetTransform().Position() + Vector3(0.0f, 0.1f, 0.0f));
  Frames(5);
  EXPECT_EQ(QVX::Armory::MainHUD::Singleton->MissionDescriptionText->GetText(), drive->missionText);
  ASSERT_TRUE(scenes::TapKitButton(Device(), GenericMission::START_BUTTON));
  Frames(1);
  scenes::TapKitButton(Device(), "");
  Frames(2);
  EXPECT_EQ(drive->state, GenericMission::cState::working);
  EXPECT_EQ(QVX::Armory::MainHUD::Singleton->MissionMinimalInformationText->GetText(), "Take a car");
}

// Street furniture of the blocks near the camera and the skyline towers near it exist;
// the rest comes and goes as the camera moves.
TEST_F(KitCityMissionsTest, TheAnchorsStreamInNearTheCamera) {
  Boot();
  Frames(5);
  const scenes::KitCitySize size;
  const auto anchors = GameObject::FindObjectsOfType<QVX::Sandlot::SubScene>(true);
  ASSERT_EQ(static_cast<int>(anchors.size()), size.Blocks() + 8);
  auto check = [&](const char* where) {
    SCOPED_TRACE(where);
    int loaded = 0;
    for (auto* anchor : anchors) {
      SCOPED_TRACE(anchor->GetGameObject().Name());
      const bool near = engine::Vec3::Distance(anchor->GetTransform().Position(), engine::Camera::Main()->GetTransform().Position()) <
                        anchor->loadingDistance;
      EXPECT_EQ(anchor->loadingState == QVX::Sandlot::SubScene::LoadingState::loaded, near);
      GameObject* copy = anchor->lastInstacie.Get();
      EXPECT_EQ(copy != nullptr, near);
      if (!copy) continue;
      ++loaded;
      EXPECT_EQ(copy->Name(), anchor->subScenePrefab.name);
      EXPECT_EQ(copy->GetTransform().Parent(), &anchor->GetTransform());
    }
    EXPECT_GT(loaded, 0);
    EXPECT_LT(loaded, static_cast<int>(anchors.size()));
  };
  check("at the start");
  QVX::Sandlot::SubScene* first = Anchor("StreetFurniture_0_0");
  QVX::Sandlot::SubScene* last = Anchor("StreetFurniture_2_2");
  ASSERT_TRUE(first && last);
  EXPECT_TRUE(first->lastInstacie);
  EXPECT_FALSE(last->lastInstacie);
  HeroTo(scenes::KitCityHeroStart(size) + scenes::KitCityBlockCentre(size, 2, 2) - scenes::KitCityBlockCentre(size, 0, 0));
  Frames(3);
  check("two blocks on");
  EXPECT_FALSE(first->lastInstacie);
  EXPECT_TRUE(last->lastInstacie);
}

// The mission pilot, from the first mission's marker into its parked car.
class KitCityStuckCarTest : public KitCityMissionsTest {
 protected:
  QVX::Garage::CarController* IntoTheFirstMissionsCar() {
    Boot();
    scenes::ResetKitAutopilot(scenes::KitCitySceneIndex);
    Frames(5);
    drive_ = Missions()[0];
    HeroTo(drive_->GetTransform().Position() + Vector3(0.0f, 0.1f, 0.0f));
    Frames(5);
    Pilot(60 * 50, [] { return scenes::KitDrivenCar() != nullptr; });
    EXPECT_FALSE(ended_);
    EXPECT_EQ(drive_->state, GenericMission::cState::working);
    return scenes::KitDrivenCar();
  }
  // The pilot's frames until `until`, at most `frames`, or until he is back in the menu.
  // As the runner plays him: the frame after a tap lifts its finger (the tour's finger 0)
  // and does nothing else.
  void Pilot(int frames, const std::function<bool()>& until, const std::function<void()>& each = [] {}) {
    for (int i = 0; i < frames && !ended_ && !until(); ++i) {
      const auto& fingers = Device().Fingers();
      if (std::any_of(fingers.begin(), fingers.end(), [](const auto& f) { return f.fingerId == 0 && f.down; }))
        scenes::TapKitButton(Device(), "");
      else
        ended_ = scenes::KitCityMissionPilotFrame(Device());
      Frames(1);
      each();
    }
  }
  ~KitCityStuckCarTest() override { scenes::ResetKitAutopilot(scenes::KitCitySceneIndex); }

  GenericMission* drive_ = nullptr;
  bool ended_ = false;
};

// The parked car of the first mission, once the mission pilot is in it, put past the
// west edge of the city's ground, where a car once drove and fell for the rest of the
// run: the pilot gets out, or goes home saying why, rather than driving on for ever.
TEST_F(KitCityStuckCarTest, ThePilotDoesNotDriveOnForEverInACarThatGetsNowhere) {
  QVX::Garage::CarController* car = IntoTheFirstMissionsCar();
  ASSERT_NE(car, nullptr) << "into the parked car for the drive";
  const scenes::KitCitySize size;
  const float west = -size.roadWidth * 0.5f - 20.0f;  // where the ground ends
  car->GetTransform().SetPosition({west - 15.0f, 1.0f, car->GetTransform().Position().z});
  Pilot(120 * 50, [] { return scenes::KitDrivenCar() == nullptr; });
  EXPECT_TRUE(ended_ || !scenes::KitDrivenCar()) << "still at the wheel of a car that gets nowhere";
  if (ended_) {
    EXPECT_TRUE(log_.ContainsPart(" s; back to the menu")) << "it says why it goes home";
  }
}

// The same car held where it stands, as one caught between others: the pilot backs it
// up a few times, then gets out, each step with its line, well before a minute with
// nothing gained would send him home.
TEST_F(KitCityStuckCarTest, ThePilotBacksACarThatGetsNoNearerAndThenLeavesIt) {
  QVX::Garage::CarController* car = IntoTheFirstMissionsCar();
  ASSERT_NE(car, nullptr) << "into the parked car for the drive";
  car->Rigidbody->SetConstraints(engine::RigidbodyConstraints::FreezeAll);
  // What the pilot says of the car and each time the brake (reverse) goes down, in order.
  std::vector<std::string> steps;
  size_t heard = log_.Lines().size();
  bool backing = false;
  Pilot(60 * 50, [] { return scenes::KitDrivenCar() == nullptr; }, [&] {
    for (; heard < log_.Lines().size(); ++heard)
      if (log_.Lines()[heard].text.find("City missions: the car") == 0) steps.push_back(log_.Lines()[heard].text);
    if (scenes::KitDrivenCar() == car && (car->BrakeInput > 0.0f) != backing) {
      backing = !backing;
      if (backing) steps.push_back("reverse");
    }
  });
  EXPECT_FALSE(ended_) << "went home";
  EXPECT_FALSE(log_.ContainsPart("nothing gained"));
  EXPECT_EQ(scenes::KitDrivenCar(), nullptr) << "still at the wheel";
  EXPECT_EQ(steps, (std::vector<std::string>{
                       "City missions: the car gets no nearer the target; backing up (1 of 3)", "reverse",
                       "City missions: the car gets no nearer the target; backing up (2 of 3)", "reverse",
                       "City missions: the car gets no nearer the target; backing up (3 of 3)", "reverse",
                       "City missions: the car gets no nearer the target; out of it"}));
}
