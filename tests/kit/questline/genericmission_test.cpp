// A mission's timeline: the texts at the marker and through start, finish and pay, the
// payment into both save files (the mission file first), and one payment only.
#include "kit/combat/simplefacecamera.h"
#include "platform/render/material.h"
#include "platform/render/meshrenderer.h"
#include "questlinefixture.h"

namespace {

// What both files held on disk, seen before every write of a payment and after it.
struct DiskState {
  std::string flag;
  std::string money;
};

}  // namespace

TEST_F(QuestlineTest, TimelineShowsItsTextsAndPaysTheMissionFileFirst) {
  MakeScene();
  auto* m = MakeMission<QuickMission>("Mission", 0, [](QuickMission& q) { q.missionText = "Reach the roof"; });
  Frames(1);
  ASSERT_TRUE(m->missionEnabled);
  m->OnTriggerStay(*heroBody_);
  EXPECT_EQ(Description(), "Reach the roof");
  EXPECT_FLOAT_EQ(hud_->MissionDescriptionTextTimer, 0.2f);

  StartAtMarker(*m);
  EXPECT_EQ(m->state, State::working);
  EXPECT_EQ(Description(), "") << "starting clears the description";
  EXPECT_EQ(Specific(), "Mission starting");
  EXPECT_FLOAT_EQ(hud_->MisisionSpecificInformationTextTimer, 2.0f);
  Frames(1);
  ASSERT_EQ(m->state, State::finishing);

  Frames(16);  // 2 s
  EXPECT_EQ(m->state, State::finishing);
  Frames(1);
  EXPECT_EQ(m->state, State::paying);
  EXPECT_EQ(Specific(), "Well done");
  EXPECT_FLOAT_EQ(hud_->MisisionSpecificInformationTextTimer, 4.0f);

  Frames(15);  // 2 s from the frame that showed it
  EXPECT_EQ(m->state, State::paying);
  EXPECT_EQ(Money(), 0);
  std::vector<DiskState> seen;
  engine::Files::SetWriteFault([&](engine::Files::WriteStep step) {
    if (step == engine::Files::WriteStep::Open) seen.push_back({DiskFlagLine(0), DiskMoney()});
    return false;
  });
  Frames(1);
  engine::Files::SetWriteFault({});
  seen.push_back({DiskFlagLine(0), DiskMoney()});
  EXPECT_EQ(m->state, State::done);
  EXPECT_EQ(Specific(), "You win 500$");
  EXPECT_FLOAT_EQ(hud_->MisisionSpecificInformationTextTimer, 4.0f);
  EXPECT_EQ(Money(), 500);
  EXPECT_EQ(seen.back().flag, "Mission_1 = 0");
  EXPECT_EQ(seen.back().money, "500");
  bool flagWrittenAlone = false;
  for (const DiskState& s : seen) {
    EXPECT_FALSE(s.money == "500" && s.flag != "Mission_1 = 0") << "money on disk for a mission still to do";
    flagWrittenAlone = flagWrittenAlone || (s.flag == "Mission_1 = 0" && s.money == "0");
  }
  EXPECT_TRUE(flagWrittenAlone) << "the mission file is written before the save game";
  Frames(1);
  EXPECT_EQ(Score(), "500$");
}

TEST_F(QuestlineTest, PaysOnceWhileTheHeroStaysAtTheMarkerPressingStart) {
  MakeScene();
  auto* m = MakeMission<QuickMission>("Mission", 3);
  Frames(1);
  StartAtMarker(*m);
  int writes = 0;
  engine::Files::SetWriteFault([&](engine::Files::WriteStep step) {
    writes += step == engine::Files::WriteStep::Open ? 1 : 0;
    return false;
  });
  for (int i = 0; i < 80; ++i) {  // 10 s: through finishing, paying and well beyond
    m->OnTriggerStay(*heroBody_);
    Device().SetKey(engine::KeyCode::M, i % 2 == 0);
    Frames(1);
  }
  engine::Files::SetWriteFault({});
  EXPECT_EQ(m->state, State::done);
  EXPECT_EQ(Money(), 500);
  EXPECT_EQ(DiskMoney(), "500");
  EXPECT_EQ(writes, 3) << "one payment's writes";
}

TEST_F(QuestlineTest, TheMarkerIsOnTheMinimapWhileToDoAndFadesWhileTheHeroIsAtIt) {
  MakeScene();
  auto* m = MakeMission<QuickMission>("Mission", 0, [](QuickMission& q) {
    auto material = std::make_shared<engine::Material>("Glow");
    material->SetMainTexture("MarkerGlow");
    q.GetGameObject().AddComponent<engine::MeshRenderer>()->SetSharedMaterial(material);
  });
  Frames(2);
  const auto* face = m->GetGameObject().GetComponent<QVX::Armory::SimpleFaceCamera>();
  ASSERT_NE(face, nullptr);
  EXPECT_EQ(face->fixedRotation, engine::Vector3(90.0f, 0.0f, 0.0f));
  ASSERT_TRUE(m->minimapIndicator);
  EXPECT_EQ(m->minimapIndicator->indicatorTexture, "MarkerGlow");
  EXPECT_TRUE(m->minimapIndicator->isActive);
  const auto* fader = m->GetGameObject().GetComponent<QVX::Basics::NormalMaterial>();
  ASSERT_NE(fader, nullptr);
  EXPECT_FLOAT_EQ(fader->Fading(), 1.0f);

  m->OnTriggerStay(*heroBody_);
  Frames(1);
  EXPECT_FLOAT_EQ(fader->Fading(), 0.5f) << "4 per second out while the hero is at it";
  Frames(3);  // half a second after the hero was last at it
  EXPECT_FLOAT_EQ(fader->Fading(), 0.0f);
  Frames(1);
  EXPECT_FLOAT_EQ(fader->Fading(), 0.5f);

  StartAtMarker(*m);
  Frames(8);  // the hero long gone from the marker
  EXPECT_EQ(m->state, State::finishing);
  EXPECT_FALSE(m->minimapIndicator->isActive) << "off the minimap while it runs";
  EXPECT_FLOAT_EQ(fader->Fading(), 0.0f) << "and faded out";
}

// After a restart the hero presses start at a mission the mission file marks done, with
// the mission authored before the handler or after it (so its first frame comes before
// the handler's or after).
TEST_F(QuestlineTest, AMissionDoneInAnEarlierRunNeitherStartsNorPaysAgain) {
  MakeScene();
  auto* first = MakeMission<QuickMission>("Mission", 2);
  Frames(1);
  StartAtMarker(*first);
  FramesUntil(*first, State::done);
  ASSERT_EQ(first->state, State::done);
  ASSERT_EQ(DiskMoney(), "500");
  for (bool missionFirst : {true, false}) {
    SCOPED_TRACE(missionFirst ? "mission before the handler" : "mission after the handler");
    NewRun();
    QuickMission* m = nullptr;
    if (missionFirst) m = MakeMission<QuickMission>("Mission", 2);
    MakeScene();
    if (!missionFirst) m = MakeMission<QuickMission>("Mission", 2);
    for (int i = 0; i < 80; ++i) {  // 10 s at the marker, pressing start now and then
      m->OnTriggerStay(*heroBody_);
      Device().SetKey(engine::KeyCode::M, i % 2 == 0);
      Frames(1);
    }
    Device().SetKey(engine::KeyCode::M, false);
    EXPECT_EQ(m->state, State::inactive);
    EXPECT_FALSE(m->missionEnabled);
    EXPECT_EQ(Money(), 500);
    EXPECT_EQ(DiskMoney(), "500");
  }
}
