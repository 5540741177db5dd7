// Earning cash: the money is noted when the mission starts working, the amount left
// shows after two seconds, and reaching the target finishes the mission.
#include "kit/questline/mission_getcash.h"

#include "questlinefixture.h"

using QVX::Questline::Mission_GetCash;

TEST_F(QuestlineTest, CashCountsOnlyMoneyEarnedSinceTheMissionStartedWorking) {
  MakeScene();
  auto* m = MakeMission<Mission_GetCash>("Cash", 0);
  Frames(1);
  handler_->IncreasePlayerMoney(1000);  // before the start: not part of the target
  StartAtMarker(*m);
  handler_->IncreasePlayerMoney(200);  // after the start, before its first working frame: not either
  Frames(1);
  EXPECT_EQ(m->actualCash, 1200);
  EXPECT_EQ(m->totalCashTarget, 3700);
  Frames(16);  // 2 s with nothing shown
  EXPECT_EQ(Minimal(), "");
  Frames(1);
  EXPECT_EQ(Minimal(), "2500$ left!");
  EXPECT_FLOAT_EQ(hud_->MissionMinimalInformationTextTimer, 1.0f);
  handler_->IncreasePlayerMoney(2499);
  Frames(1);
  EXPECT_EQ(Minimal(), "1$ left!");
  EXPECT_EQ(m->state, State::working);
  handler_->IncreasePlayerMoney(1);
  Frames(2);
  EXPECT_EQ(m->state, State::finishing);
  FramesUntil(*m, State::done);
  EXPECT_EQ(Money(), 3700 + 500);
  EXPECT_EQ(DiskMoney(), "4200");
}
