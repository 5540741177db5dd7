// Driving to a place: which vehicles count, the distance left, arriving, the messages
// for a vehicle of the wrong kind, and failing after too long in one.
#include "kit/questline/mission_drivetoplace.h"

#include "questlinefixture.h"

using QVX::Questline::Mission_DriveToPlace;

// Checks how a drive mission reacts to the kind of vehicle the hero is in and to the distance
// left. No vehicle is built: the tests write controllableType and the position on driver_, run a
// frame, and read the mission's state, the information line and the target's visibility. Start
// must come first in each run, since it builds the scene, the target and the mission and leaves
// the mission working. A frame lasts 0.125 s, which the timing checks rely on.
class DriveTest : public QuestlineTest {
 protected:
  // The cases fill this by position, so the order car, bike, plane, helicopter matters.
  struct Allowed {
    bool car, bike, plane, helicopter;
  };
  // A working drive mission to a target 10.9 away (and 5 up), the hero on foot.
  Mission_DriveToPlace* Start(Allowed a) {
    MakeScene();
    engine_.BeginBuild();
    target_ = engine::GameObject::Create("Target");
    // The height shows that only ground distance counts: 10.9 is cut to "10 yards left", while the
    // full distance of about 11.99 would read 11.
    target_->GetTransform().SetPosition({10.9f, 5.0f, 0.0f});
    targetIndicator_ = target_->AddComponent<QVX::Fieldkit::MiniMapIndicator>();
    targetIndicator_->indicatorTexture = "TargetIcon";
    engine_.EndBuild();
    auto* m = MakeMission<Mission_DriveToPlace>("Drive", 0, [&](Mission_DriveToPlace& d) {
      d.placeToGo.Reset(target_);
      d.weCanUseACar = a.car;
      d.weCanUseABike = a.bike;
      d.weCanUseAPlane = a.plane;
      d.weCanUseAnHelicopter = a.helicopter;
    });
    Frames(1);
    StartAtMarker(*m);
    Frames(1);  // its first working frame
    return m;
  }
  // Needs both the object and its minimap indicator to be active, so a false result does not say
  // which one is off.
  bool TargetShown() const { return target_->ActiveSelf() && targetIndicator_->isActive; }

  engine::GameObject* target_ = nullptr;
  QVX::Fieldkit::MiniMapIndicator* targetIndicator_ = nullptr;
};

TEST_F(DriveTest, OnlyAnAllowedKindOfVehicleShowsTheTargetAndTheDistanceLeft) {
  struct Case {
    Allowed allowed;
    Kind in;
    const char* text;  // on the information line, the last one shown when several apply
  };
  // Land serves both car and bike, and air both plane and helicopter. Each allowed kind that does
  // not match writes its own message in the order car, bike, plane, helicopter, so with car and
  // bike allowed in an air vehicle the bike's message is the one left.
  const Case cases[] = {
      {{true, false, false, false}, Kind::land, "10 yards left"},
      {{false, true, false, false}, Kind::land, "10 yards left"},
      {{false, false, true, false}, Kind::air, "10 yards left"},
      {{false, false, false, true}, Kind::air, "10 yards left"},
      {{true, false, false, false}, Kind::air, "This is not a car"},
      {{true, true, false, false}, Kind::air, "This is not a bike"},
      {{false, false, true, false}, Kind::land, "This is not a plane"},
      {{false, false, true, true}, Kind::land, "This is not an helicopter"},
      {{true, true, true, true}, Kind::sea, "This is not an helicopter"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text + std::string(" in kind ") + std::to_string(static_cast<int>(c.in)));
    NewRun();
    Mission_DriveToPlace* m = Start(c.allowed);
    EXPECT_FALSE(TargetShown()) << "hidden on foot";
    EXPECT_EQ(Minimal(), "Take a car");
    EXPECT_FLOAT_EQ(hud_->MissionMinimalInformationTextTimer, 2.0f);
    driver_->controllableType = c.in;
    Frames(1);
    // The expected text also decides the outcome: only rows that show a distance expect a visible
    // target and no time counted.
    const bool allowed = std::string(c.text) == "10 yards left";
    EXPECT_EQ(TargetShown(), allowed);
    EXPECT_EQ(Minimal(), c.text);
    EXPECT_FLOAT_EQ(hud_->MissionMinimalInformationTextTimer, 1.0f);
    EXPECT_FLOAT_EQ(m->counterDriving, allowed ? 0.0f : 0.125f) << "time in a wrong vehicle";
  }
}

TEST_F(DriveTest, ArrivingCloserThanFourFinishesAndHidesTheTarget) {
  Mission_DriveToPlace* m = Start({true, false, false, false});
  driver_->controllableType = Kind::land;
  // The target is 5 higher, yet the distance counts as exactly 4, which is not yet close enough.
  driver_->GetTransform().SetPosition({10.9f, 0.0f, 4.0f});  // exactly 4 away
  Frames(1);
  EXPECT_EQ(m->state, State::working);
  EXPECT_EQ(Minimal(), "4 yards left");
  // 3.99 finishes the mission, and the line reads 3 because the fraction is cut off.
  driver_->GetTransform().SetPosition({10.9f, 0.0f, 3.99f});
  Frames(1);
  EXPECT_EQ(m->state, State::finishing);
  EXPECT_EQ(Minimal(), "3 yards left");
  EXPECT_FALSE(TargetShown());
  FramesUntil(*m, State::done);
  EXPECT_EQ(Money(), 500);
}

TEST_F(DriveTest, MoreThanASecondInAWrongVehicleFailsOnceTheHeroIsOnFoot) {
  for (int frames : {8, 9}) {  // 1 s, then 1.125 s in a plane on a car mission
    SCOPED_TRACE(frames);
    NewRun();
    Mission_DriveToPlace* m = Start({true, false, false, false});
    driver_->controllableType = Kind::air;
    Frames(frames);
    // Time in the wrong vehicle is judged only here, on foot: 8 frames make exactly 1 s and pass,
    // 9 make 1.125 s and fail.
    driver_->controllableType = Kind::human;
    Frames(1);
    if (frames == 8) {
      EXPECT_EQ(m->state, State::working);
      EXPECT_EQ(Minimal(), "Take a car");
      continue;
    }
    EXPECT_EQ(m->state, State::inactive);
    EXPECT_EQ(Minimal(), "You need to drive more time");
    EXPECT_FLOAT_EQ(hud_->MissionMinimalInformationTextTimer, 2.0f);
    EXPECT_EQ(Specific(), "Mission failed");
    EXPECT_FLOAT_EQ(hud_->MisisionSpecificInformationTextTimer, 4.0f);
    EXPECT_FALSE(TargetShown());
    // The count is back at zero, so a new try does not inherit the time that failed this one.
    EXPECT_EQ(m->counterDriving, 0.0f);
    Frames(1);
    EXPECT_TRUE(m->missionEnabled) << "waits at its marker again";
    StartAtMarker(*m);
    EXPECT_EQ(m->state, State::working);
  }
}
