/*
 * Runs the HUD through a level from waking to its result: level tables and counters, the complete
 * and fail pages with their payout, the resume offer after a death, and reports to the ad hub.
 * StartHud builds a HUD for a level, with its third argument false for a scene without the hub. A
 * death opens a five-second offer that a rewarded video can answer; if it runs out, the level
 * fails. Many tests call a second result, a late video or an old countdown on purpose, because the
 * first result of a level must stand. The level's counters are static, so each HUD has to reset
 * them as it wakes.
 */
#include "combat/uicontrol.h"

#include "combat/leveltable.h"
#include "tests/combat/hudfixture.h"

using namespace engine;

namespace combattest {

TEST(LevelTable, AnIndexOutsideTheTableTakesItsNearestEntryAndSaysSo) {
  Debug::SetQuiet(true);
  struct Case {
    std::vector<int> table;
    int index;
    int expected;
    bool logged;
  };
  // Index 3 in a table of three takes the last entry, 10, and -1 takes the first, 5. An empty
  // table has no nearest entry and gives 0. Each of these is logged under the table's name.
  const Case cases[] = {
      {{5, 8, 10}, 0, 5, false}, {{5, 8, 10}, 2, 10, false}, {{5, 8, 10}, 3, 10, true},
      {{5, 8, 10}, 40, 10, true}, {{5, 8, 10}, -1, 5, true},  {{}, 0, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    // A new capture for each case keeps one case's message from satisfying the next.
    LogCapture log;
    EXPECT_EQ(LevelTable::Entry(c.table, c.index, "Targets"), c.expected);
    EXPECT_EQ(log.ContainsPart("Targets"), c.logged);
  }
}

using LevelFlow = HudFixture;

TEST_F(LevelFlow, TheLevelsTargetAndEnemiesComeFromTheTablesAtLevelMinusOne) {
  struct Case {
    int level;
    int target, alive;
    bool logged;
  };
  // Level 3 reads entry 2. Level 9 would read entry 8, past the end, so it gets the last entry,
  // the same as level 4, and the miss is logged.
  const Case cases[] = {{1, 5, 7, false}, {3, 10, 11, false}, {4, 12, 14, false}, {9, 12, 14, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    log_.Clear();
    StartHud(c.level, {}, false);
    Step();
    EXPECT_EQ(UIcontrol::Leveltarget, c.target);
    EXPECT_EQ(UIcontrol::Numberofenemiesalive, c.alive);
    EXPECT_EQ(hud_->Alivetext->GetText(), std::to_string(c.alive));
    EXPECT_EQ(log_.ContainsPart("LevelTargetValues has no entry"), c.logged);
    // The target text is filled in about a second after the start, later than the alive count, so
    // it needs this wait.
    StepSeconds(1.05);
    EXPECT_EQ(hud_->Targettext->GetText(), "0 / " + std::to_string(c.target));
  }
}

TEST_F(LevelFlow, TheWakeResetsTheLevelsCountersButKeepsTheJumpRequest) {
  // These are static and outlive a scene. They are filled with leftovers here, as from an earlier
  // level, so that the zeros below can come from the wake alone.
  UIcontrol::Noofenemieskilled = 4;
  UIcontrol::Noofheadshots = 2;
  UIcontrol::Noofenemiesdead = 3;
  UIcontrol::Enableshoot = UIcontrol::Enablezoom = UIcontrol::CheckCrouch = UIcontrol::CheckJump = true;
  StartHud(1, {}, false);
  EXPECT_EQ(UIcontrol::Noofenemieskilled, 0);
  EXPECT_EQ(UIcontrol::Noofheadshots, 0);
  EXPECT_EQ(UIcontrol::Noofenemiesdead, 0);
  EXPECT_FALSE(UIcontrol::Enableshoot || UIcontrol::Enablezoom || UIcontrol::CheckCrouch);
  EXPECT_TRUE(UIcontrol::CheckJump);
}

TEST_F(LevelFlow, SetupShowsTheSkydiveControlsThreeSecondsIn) {
  StartHud(1, {}, false);
  Step();
  // Neither control set may show during the first moments; the skydive controls appear once the
  // three seconds have passed.
  EXPECT_FALSE(Shown(hud_->Flycontrolset));
  EXPECT_FALSE(Shown(hud_->Shootingcontrolset));
  EXPECT_FALSE(Shown(hud_->Chopperalertmessageobj));
  EXPECT_TRUE(hud_->Ambiencesource->IsPlaying());
  StepSeconds(3.0);
  EXPECT_TRUE(Shown(hud_->Flycontrolset));
  EXPECT_TRUE(Shown(hud_->MainControls));
  EXPECT_TRUE(Shown(hud_->ChoperObj));
}

TEST_F(LevelFlow, AFirstClearOfTheHighestOpenLevelPaysOnceAndOpensTheNext) {
  struct Case {
    int level, unlocked;
    int unlockedAfter, paid;
  };
  // The reward table is read by the level number itself: level n pays entry n.
  // A damaged count of 0 or less reads as 1: the first clear of level 1 opens level 2.
  // A replay pays nothing and opens nothing, also of the level just below the highest open.
  const Case cases[] = {{4, 4, 5, 400}, {2, 5, 5, 0}, {3, 4, 4, 0}, {1, 1, 2, 100},
                        {3, 2, 3, 300}, {1, 0, 2, 100}, {1, -3, 2, 100}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    PlayerPrefs::SetInt(Upgradepage::Totalmissionsunlocked, c.unlocked);
    StartHud(c.level, {}, false);
    // Cash is saved between the cases, so the payout is measured as a difference.
    const int before = Cash();
    hud_->ShowLevelComplete();
    hud_->ShowLevelComplete();  // the bullet camera's late call changes nothing
    EXPECT_EQ(Unlocked(), c.unlockedAfter);
    EXPECT_EQ(Cash() - before, c.paid);
    // The page shows the level's reward even on a replay: for {2, 5} it reads 200 while the cash
    // does not move.
    EXPECT_EQ(hud_->Totalreward->GetText(), std::to_string(c.level * 100));
    EXPECT_EQ(hud_->Nextbuttontext->GetText(), "NEXT");
    EXPECT_EQ(hud_->Totalcoinstext->GetText(), std::to_string(Cash()));
    EXPECT_EQ(log_.Count("Show levelcomplete page..."), 1);
    log_.Clear();
  }
}

TEST_F(LevelFlow, ALevelHasOneResult) {
  struct Case {
    const char* name;
    bool completeFirst;
  };
  for (const Case& c : {Case{"failed after complete", true}, Case{"complete after failed", false}}) {
    SCOPED_TRACE(c.name);
    PlayerPrefs::SetInt(Upgradepage::Totalmissionsunlocked, 1);
    // This scene has the ad hub, because the page reports counted below are logged through it.
    StartHud(1);
    const int cash = Cash();
    log_.Clear();
    if (c.completeFirst) {
      hud_->ShowLevelComplete();
      hud_->ShowLevelFail();
    } else {
      hud_->ShowLevelFail();
      hud_->ShowLevelComplete();
    }
    EXPECT_EQ(hud_->Nextbuttontext->GetText(), c.completeFirst ? "NEXT" : "RETRY");
    EXPECT_EQ(Shown(hud_->Levelcompletstarset), c.completeFirst);
    EXPECT_EQ(Shown(hud_->Levelfailstarset), !c.completeFirst);
    EXPECT_EQ(Cash() - cash, c.completeFirst ? 100 : 0);
    // One report in total, whichever came first, shows that the second call stopped before it
    // reached the hub.
    EXPECT_EQ(log_.Count("----- RunActions pageType=LC") + log_.Count("----- RunActions pageType=LF"), 1);
    // A later death offers no resume and fails nothing.
    hud_->ShowResuemPage();
    EXPECT_FALSE(hud_->Isresumepageopened);
    // Six seconds outlast the five of an offer, so a countdown started by the call above would
    // have failed the level by now.
    StepSeconds(6.0);
    EXPECT_EQ(hud_->Nextbuttontext->GetText(), c.completeFirst ? "NEXT" : "RETRY");
  }
}

TEST_F(LevelFlow, ACompletedLevelClosesAnOpenOfferSoItCannotFailLater) {
  StartHud(1);
  hud_->ShowResuemPage();
  // Two of the five seconds are used up, leaving three. The four seconds stepped after the
  // completion would let a countdown that still ran fail the level.
  StepSeconds(2.0);
  hud_->ShowLevelComplete();
  EXPECT_FALSE(hud_->Isresumepageopened);
  StepSeconds(4.0);
  EXPECT_EQ(hud_->Nextbuttontext->GetText(), "NEXT");
  EXPECT_FALSE(log_.Contains("----- RunActions pageType=LF"));
}

TEST_F(LevelFlow, ResultPagesCloseThePauseAndStopTheAmbience) {
  for (bool complete : {true, false}) {
    SCOPED_TRACE(complete);
    StartHud(1, {}, false);
    Step();
    hud_->Showpauseset();
    EXPECT_EQ(Time::TimeScale(), 0.0f);
    if (complete) hud_->ShowLevelComplete();
    else hud_->ShowLevelFail();
    // The pause stopped the clock, and the result page must start it again, or timed steps after
    // it would not advance.
    EXPECT_EQ(Time::TimeScale(), 1.0f);
    EXPECT_FALSE(Shown(hud_->Pauseset));
    EXPECT_FALSE(Shown(hud_->Allcontrols));
    EXPECT_TRUE(Shown(hud_->Levelcompleteset));
    EXPECT_FALSE(hud_->Ambiencesource->IsPlaying());
    EXPECT_EQ(LastClip(), complete ? "Clip_2" : "Clip_3");
  }
}

// ---------------------------------------------------------------- the resume offer

using ResumeOffer = HudFixture;

TEST_F(ResumeOffer, UnansweredItFailsTheLevelAfterFiveSeconds) {
  StartHud(1);
  playercontroller* player = AddPlayer();
  player->DamagePlayer(100.0f);
  ASSERT_TRUE(hud_->Isresumepageopened);
  EXPECT_EQ(LastClip(), "Clip_4");
  // Half of the five seconds is left, so the ring is half full: 2.5 / 5 = 0.5.
  StepSeconds(2.5);
  EXPECT_NEAR(hud_->Resumefillimg->FillAmount(), 0.5f, 0.01f);
  // This makes 4.9 s in total, just short of the end; the next 0.2 s crosses it.
  StepSeconds(2.4);
  EXPECT_TRUE(hud_->Isresumepageopened);
  StepSeconds(0.2);
  EXPECT_FALSE(hud_->Isresumepageopened);
  EXPECT_FALSE(Shown(hud_->Resumepageset));
  EXPECT_EQ(hud_->Nextbuttontext->GetText(), "RETRY");
  // The timer is back at its full five seconds, ready for another offer.
  EXPECT_FLOAT_EQ(hud_->timervalue, 5.0f);
}

TEST_F(ResumeOffer, ARewardedVideoRevivesWithHalfHealth) {
  StartHud(1);
  playercontroller* player = AddPlayer();
  // More damage than the player has health. The revival sets the health to 50 and does not add to
  // what is left, so the overshoot costs nothing.
  player->DamagePlayer(120.0f);
  VideosEnd(true);
  log_.Clear();
  hud_->Watchvideobuttonclicked();
  FinishVideo();
  EXPECT_FALSE(player->IsDead);
  EXPECT_FLOAT_EQ(player->hitpoints, 50.0f);
  EXPECT_FLOAT_EQ(hud_->Healthvalue->FillAmount(), 0.5f);
  EXPECT_FALSE(hud_->Isresumepageopened);
  EXPECT_TRUE(log_.Contains("----- RunActions pageType=InGame"));
  // Longer than the offer could have lasted: the countdown must have ended with the revival and
  // may not fail the level behind the living player.
  StepSeconds(6.0);
  EXPECT_FALSE(Shown(hud_->Levelcompleteset));
}

TEST_F(ResumeOffer, AVideoWithoutRewardLetsTheCountdownRunOn) {
  StartHud(1);
  playercontroller* player = AddPlayer();
  player->DamagePlayer(100.0f);
  VideosEnd(false);
  hud_->Watchvideobuttonclicked();
  FinishVideo();
  EXPECT_TRUE(player->IsDead);
  EXPECT_TRUE(hud_->Isresumepageopened);
  // The video brought no reward, so the player stays dead and the offer open. What was left of its
  // five seconds runs out here.
  StepSeconds(5.0);
  EXPECT_EQ(hud_->Nextbuttontext->GetText(), "RETRY");
}

TEST_F(ResumeOffer, AVideoThatEndsAfterTheOfferClosedRevivesNobody) {
  StartHud(1);
  playercontroller* player = AddPlayer();
  player->DamagePlayer(100.0f);
  VideosEnd(true);
  // The video starts with less than 0.03 s left, so the offer runs out and the level fails while
  // it plays.
  ASSERT_TRUE(StepUntil([&] { return hud_->timervalue < 0.03f; }, 5.0));
  hud_->Watchvideobuttonclicked();
  FinishVideo();
  EXPECT_EQ(hud_->Nextbuttontext->GetText(), "RETRY");
  EXPECT_TRUE(log_.Contains("------- Resume video ended after the offer closed"));
  // The reward arrives after the failure. Reviving now would leave a living player behind a
  // finished level.
  EXPECT_TRUE(player->IsDead);
  EXPECT_LE(player->hitpoints, 0.0f);
}

TEST_F(ResumeOffer, AVideoOfTheFirstOfferDoesNotAnswerTheSecond) {
  StartHud(1);
  playercontroller* player = AddPlayer();
  player->DamagePlayer(100.0f);
  hud_->HideResumepage();  // the first offer closes while its video plays
  VideosEnd(true);
  hud_->Watchvideobuttonclicked();
  // The video was asked for before this offer opened, so its reward belongs to the earlier one.
  // Checking just whether some offer is open would wrongly accept it.
  hud_->ShowResuemPage();  // and a second opens before the video ends
  FinishVideo();
  EXPECT_TRUE(hud_->Isresumepageopened);
  EXPECT_TRUE(player->IsDead);
}

TEST_F(ResumeOffer, TheThirdDeathFailsAtOnce) {
  StartHud(1);
  playercontroller* player = AddPlayer();
  for (int death = 1; death <= 3; ++death) {
    SCOPED_TRACE(death);
    // The health is read anew each round because a revived player comes back with less than a full
    // amount.
    player->DamagePlayer(player->hitpoints);  // exactly the health left kills
    EXPECT_TRUE(player->IsDead);
    EXPECT_EQ(hud_->Resumecount, death);
    if (death < 3) {
      EXPECT_TRUE(hud_->Isresumepageopened);
      // This revives the player without a video, so that the next round has someone to kill.
      hud_->Fortest();
      EXPECT_FALSE(player->IsDead);
    }
  }
  EXPECT_FALSE(hud_->Isresumepageopened);
  EXPECT_EQ(hud_->Nextbuttontext->GetText(), "RETRY");
}

TEST_F(ResumeOffer, WithoutTheAdHubTheVideoButtonsDoNothingAndTheFlowStillRuns) {
  StartHud(1, {}, false);
  playercontroller* player = AddPlayer();
  player->DamagePlayer(100.0f);
  hud_->Watchvideobuttonclicked();
  hud_->WatchvideGetReward();
  // The offer's countdown does not depend on the hub: after 5.1 s the level has failed as usual.
  StepSeconds(5.1);
  EXPECT_EQ(hud_->Nextbuttontext->GetText(), "RETRY");
  EXPECT_FALSE(log_.ContainsPart("RunActions"));
}

TEST_F(ResumeOffer, TheResultPagesVideoPaysAThousand) {
  StartHud(1);
  hud_->ShowLevelFail();
  // Read once the fail page is up, so the difference is the video's 1000 alone.
  const int cash = Cash();
  VideosEnd(true);
  hud_->WatchvideGetReward();
  FinishVideo();
  EXPECT_EQ(Cash() - cash, 1000);
  EXPECT_EQ(hud_->Totalcoinstext->GetText(), std::to_string(Cash()));
}

// ---------------------------------------------------------------- reports and home

using Reports = HudFixture;

TEST_F(Reports, EveryPageOfTheLevelReportsToTheAdHub) {
  StartHud(2);
  EXPECT_TRUE(log_.Contains("----- RunActions pageType=InGame"));
  playercontroller* player = AddPlayer();
  // Cleared before the death, so the InGame report expected after the revival can't be the one
  // logged at the start.
  log_.Clear();
  player->DamagePlayer(100.0f);
  EXPECT_TRUE(log_.Contains("----- RunActions pageType=PreLF"));
  hud_->Fortest();
  EXPECT_TRUE(log_.Contains("----- RunActions pageType=InGame"));
  log_.Clear();
  hud_->ShowLevelComplete();
  EXPECT_TRUE(log_.Contains("----- RunActions pageType=LC"));
}

TEST_F(Reports, HomeLoadsTheMenuWithTheClockRunning) {
  StartHud(1);
  hud_->Showpauseset();
  // Home is pressed while the game is paused. The clock has to run again, both for the wait before
  // the menu and for the scene that follows.
  hud_->Gotohomenow();
  EXPECT_EQ(Time::TimeScale(), 1.0f);
  EXPECT_TRUE(Shown(hud_->Loadingset));
  EXPECT_EQ(hud_->Loadingtext->GetText(), "Loading the level");
  ASSERT_TRUE(StepUntil([] { return SceneManager::GetActiveScene().name == "Menu"; }, 3.0));
}

TEST_F(Reports, OneFewerAliveIsShown) {
  StartHud(1, {}, false);
  Step();
  // Each call takes one enemy off and rewrites the text: 7 becomes 6.
  hud_->CheckAliveCountfunc();
  EXPECT_EQ(UIcontrol::Numberofenemiesalive, 6);
  EXPECT_EQ(hud_->Alivetext->GetText(), "6");
  hud_->ShowLiveplayersless();
  EXPECT_TRUE(Shown(hud_->Aliveenemieslesstext));
  EXPECT_FALSE(Shown(hud_->Allcontrols));
}

TEST_F(Reports, TheAliveCountNeverFallsBelowNone) {
  StartHud(1, {}, false);
  // Nine calls against seven enemies would give -2 without a floor at 0.
  for (int i = 0; i < 9; ++i) hud_->CheckAliveCountfunc();  // 7 enemies
  EXPECT_EQ(UIcontrol::Numberofenemiesalive, 0);
  EXPECT_EQ(hud_->Alivetext->GetText(), "0");
}

// Stands in for a soldier: records being frozen and unfrozen.
class SoldierProbe : public Behaviour {
 public:
  int frozen = 0, unfrozen = 0;
  static void RegisterMethods(MethodTable& t) {
    // The methods are registered under the names a soldier's freeze and release are called by, so
    // the HUD reaches the probe through its list without knowing its type.
    t.Add("Disableallcomponents", &SoldierProbe::Freeze);
    t.Add("Enableallcomponents", &SoldierProbe::Unfreeze);
  }
  void Freeze() { ++frozen; }
  void Unfreeze() { ++unfrozen; }
};

TEST_F(Reports, TheOfferFreezesTheSoldiersAndAResumeLetsThemGo) {
  StartHud(1);
  auto* soldier = GameObject::Create("Soldier")->AddComponent<SoldierProbe>();
  auto* gone = GameObject::Create("Gone")->AddComponent<SoldierProbe>();
  hud_->AllAIagents = {soldier, gone};
  // The list keeps an entry whose object no longer exists. Freezing and releasing have to pass
  // over it and still reach the living soldier.
  Destroy(&gone->GetGameObject());
  Step();
  hud_->ShowResuemPage();
  // Exactly one call each: opening the offer freezes the soldier once, and resuming releases it
  // once.
  EXPECT_EQ(soldier->frozen, 1);
  hud_->Resumegame();
  EXPECT_EQ(soldier->unfrozen, 1);
}

}  // namespace combattest
