// The circuit behind the kit's boot scene: the HUD's pause page and reload, the way out
// of a finished race, and the referee's laps and places.
#include <gtest/gtest.h>

#include <string>

#include "kit/foundations/genericsceneconfiguration.h"
#include "kit/foundations/kitsceneregistry.h"
#include "kit/garage/caraicontrol.h"
#include "kit/garage/carcontroller.h"
#include "kit/garage/carmanager.h"
#include "kit/garage/waypoint.h"
#include "platform/core/core.h"
#include "platform/input/inputsystem.h"
#include "scenes/kit/kitautopilot.h"
#include "scenes/kit/kitracereferee.h"
#include "scenes/kit/kitracescene.h"
#include "scenes/kit/kitscenes.h"
#include "tests/kit/combat/configfolder.h"
#include "tests/scenes/kit/kitscenefixture.h"

using QVX::Garage::CarController;
using QVX::Generic::GenericSceneConfiguration;
using scenes::KitRaceReferee;

namespace {

class KitRaceRoadsTest : public KitSceneTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(Boot(0));
    Frames(40);
    Tap("PlayTheRaceButton");
    Frames(60);
    ASSERT_EQ(Scene(), "KitRace");
  }
  void TearDown() override { GenericSceneConfiguration::PAUSE_MODE = false; }
  void Tap(const std::string& button) {
    ASSERT_TRUE(scenes::TapKitButton(Device(), button)) << button;
    Frames(1);
    scenes::TapKitButton(Device(), "");  // lifts the finger
    Frames(10);  // a press locks every button for 0.1 s
  }
  void Key(engine::KeyCode key) {
    Device().SetKey(key, true);
    Frames(1);
    Device().SetKey(key, false);
    Frames(10);
  }
  // A press as the player makes it: a tap on the screen's button, or a key.
  struct Press {
    const char* button;
    engine::KeyCode key;
  };
  void Do(const Press& p, bool byKey) {
    if (byKey)
      Key(p.key);
    else
      Tap(p.button);
  }
  static CarController* Car(const std::string& name) {
    engine::GameObject* o = engine::GameObject::Find(name);
    return o ? o->GetComponent<CarController>() : nullptr;
  }
  static engine::Vector3 Where(const std::string& name) { return Car(name)->GetTransform().Position(); }
};

TEST_F(KitRaceRoadsTest, PauseStopsTheRaceAndContinueOrReloadOrBackToMenuLeavesThePausePage) {
  const Press pause{"Pause", engine::KeyCode::Escape}, resume{"ContinueToGame", engine::KeyCode::Return},
      reload{"ReloadScene", engine::KeyCode::R};
  for (bool byKey : {false, true}) {
    SCOPED_TRACE(byKey ? "keys" : "buttons");
    Frames(100);
    Do(pause, byKey);
    EXPECT_TRUE(GenericSceneConfiguration::PAUSE_MODE);
    EXPECT_TRUE(engine::GameObject::Find("OptionsMenu")) << "the pause page shows";
    const engine::Vector3 stopped = Where("AICar1");
    Frames(50);
    EXPECT_EQ(Where("AICar1"), stopped) << "the cars stand still while paused";
    Do(resume, byKey);
    EXPECT_FALSE(GenericSceneConfiguration::PAUSE_MODE);
    EXPECT_FALSE(engine::GameObject::Find("OptionsMenu"));
    Frames(50);
    EXPECT_GT(engine::Vec3::Distance(Where("AICar1"), stopped), 2.0f) << "and race on after it";

    // The reload builds the race again behind the loading panel, from the grid.
    // By its id: the new referee may take the address of the one the reload destroyed.
    const uint64_t referee = KitRaceReferee::Singleton->GetGameObject().InstanceId();
    Do(reload, byKey);
    Frames(40);
    EXPECT_EQ(Scene(), "KitRace");
    ASSERT_TRUE(KitRaceReferee::Singleton.Get());
    EXPECT_NE(KitRaceReferee::Singleton->GetGameObject().InstanceId(), referee);
    EXPECT_LT(engine::Vec3::Distance(Where("AICar1"), scenes::KitGridSlot(0)), 3.0f);
  }
  // Mid-lap, the pause page's BackToMenu, or a second pause, leaves for the menu.
  for (bool second : {false, true}) {
    SCOPED_TRACE(second ? "pause twice" : "BackToMenu");
    Frames(100);
    Tap("Pause");
    Tap(second ? "Pause" : "BackToMenu");
    EXPECT_FALSE(GenericSceneConfiguration::PAUSE_MODE);
    Frames(40);
    EXPECT_EQ(Scene(), "KitMenu");
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f) << "the menu's clock runs";
    if (!second) Tap("PlayTheRaceButton");
    Frames(60);
  }
}

TEST_F(KitRaceRoadsTest, TheRefereeCountsLapsGivesPlacesInOrderAndOpensTheWayOutAtTheHerosFinish) {
  auto* manager = QVX::Garage::CarManager::Singleton.Get();
  ASSERT_NE(manager, nullptr);
  const int circuit = manager->WayPointCount();
  // The AI is off: each car passes its waypoints only when the test moves it on, one a frame.
  for (CarController* car : engine::GameObject::FindObjectsOfType<CarController>())
    if (car->carAIControl) car->carAIControl->SetEnabled(false);
  auto pass = [&](const std::string& name, int waypoints) {
    CarController* car = Car(name);
    for (int i = 0; i < waypoints; ++i) {
      car->ChangeWayPoint(*manager->WayPointAt(car->GetActualWayPointIndex()));
      Frames(1);
    }
  };
  auto entry = [](const std::string& name) -> const KitRaceReferee::Entry& {
    for (const auto& e : KitRaceReferee::Singleton->Entries())
      if (e.name == name) return e;
    ADD_FAILURE() << "no entry for " << name;
    return KitRaceReferee::Singleton->Entries().front();
  };
  KitRaceReferee& referee = *KitRaceReferee::Singleton.Get();
  ASSERT_EQ(referee.Entries().size(), 5u);

  // The first crossing of the line starts the clock; each later one ends a lap.
  pass("AICar3", 1 + 2 * circuit);
  EXPECT_EQ(entry("AICar3").laps, 2);
  EXPECT_EQ(entry("AICar3").place, 0) << "racing";
  EXPECT_EQ(log_.Count("AICar3 finishes in place 1"), 0);
  pass("AICar3", circuit);
  pass("AICar3", circuit);  // a lap after the finish counts for nothing
  pass("HeroCar", 2 * circuit);
  EXPECT_EQ(referee.HeroLaps(), 1);
  EXPECT_FALSE(referee.HeroFinished());
  EXPECT_FALSE(scenes::TapKitButton(Device(), "RaceBackToMenu")) << "no way out before the hero's finish";
  pass("HeroCar", 1 + circuit);
  pass("AICar1", 1 + 3 * circuit);

  struct Expected {
    const char* car;
    int laps, place;
  };
  for (const Expected& e : {Expected{"AICar3", 3, 1}, Expected{"HeroCar", 3, 2}, Expected{"AICar1", 3, 3},
                            Expected{"AICar2", 0, 0}, Expected{"AICar4", 0, 0}}) {
    SCOPED_TRACE(e.car);
    EXPECT_EQ(entry(e.car).laps, e.laps);
    EXPECT_EQ(entry(e.car).place, e.place);
  }
  EXPECT_EQ(referee.HeroPlace(), 2);
  EXPECT_TRUE(referee.HeroFinished());
  EXPECT_EQ(log_.Count("AICar3 finishes in place 1"), 1);
  EXPECT_EQ(log_.Count("HeroCar finishes in place 2"), 1);
  for (int lap = 1; lap <= 3; ++lap)
    EXPECT_TRUE(log_.ContainsPart("Lap " + std::to_string(lap) + " of HeroCar: ")) << lap;
  EXPECT_FALSE(log_.ContainsPart("Lap 4 of ")) << "no lap is timed after a finish";

  // The way out of the finished race.
  Tap("RaceBackToMenu");
  Frames(40);
  EXPECT_EQ(Scene(), "KitMenu");
}

}  // namespace
