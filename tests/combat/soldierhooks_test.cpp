/*
 * Follows what a soldier's death sets off: the kill, dead and alive counts, the last-kill bullet,
 * the next paratrooper wave and the end of the level. Start sets up level 1 with one enemy count
 * and one target, soldiers are landed by hand, and damage goes in through a chest hit box or
 * straight through DeathCheck. The two routes differ: a hit decides whether the kill counts for
 * the player, while DeathCheck runs the death alone. When a hit reaches the target in a solo level
 * with a player present, the kill is counted at once but the death waits for the bullet.
 */
#include "tests/combat/airdropfixture.h"

using namespace engine;

namespace combattest {
namespace {

class SoldierHooks : public AirdropFixture {
 protected:
  // Each table gets a single entry, which level 1 reads at index 0.
  void Start(int enemies, int target, bool drops = false) {
    StartAirdrop(1, {.chopperAt = {0, 9000, 0}, .drops = drops, .tables = [enemies, target](UIcontrol& hud) {
                       hud.LevelEnemycountvalues = {enemies};
                       hud.LevelTargetValues = {target};
                     }});
    // Pushes from the hits need a pool-free scene only; the player stands by.
    s_.player->GetGameObject().SetActive(true);
  }
  // Callers use the result unchecked, so the soldier's template must have a hit box object named
  // "Chest".
  soldiers::HitBox* Chest(AIproperties* ai) {
    for (auto* box : ai->GetGameObject().GetComponentsInChildren<soldiers::HitBox>())
      if (box->GetGameObject().Name() == "Chest") return box;
    return nullptr;
  }
};

TEST_F(SoldierHooks, WhoDealtTheLethalDamageDecidesWhetherTheKillCounts) {
  struct Case {
    const char* caller;
    bool isShot, byMainPlayer;
    bool finishingShot;  // the last-kill bullet runs the death itself
    int kills;
  };
  // A kill counts when either flag is set. The last-kill bullet adds none, because its kill was
  // already counted by the hit that launched it.
  const Case cases[] = {
      {"the player's hitscan", true, false, false, 1},
      {"the player's rocket", false, true, false, 1},
      {"a grenade blast", false, false, false, 0},
      {"a soldier's bullet", false, false, false, 0},
      {"the last-kill bullet", false, false, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.caller);
    // A new scene for each case puts the static counters back, so the expected numbers are not
    // sums over the cases.
    Start(5, 10);
    AIproperties* ai = LandSoldier({6, 0, 6});
    if (c.finishingShot) {
      ai->_Healthscriptref->DeathCheck(false);
    } else {
      Chest(ai)->ApplyDamage(500.0f, 0.0f, Vec3::Forward(), c.isShot, c.byMainPlayer);
    }
    EXPECT_EQ(UIcontrol::Noofenemieskilled, c.kills);
    // The dead and alive counts move whoever dealt the damage: 5 enemies become 4 in all five
    // cases.
    EXPECT_EQ(UIcontrol::Noofenemiesdead, 1);
    EXPECT_EQ(UIcontrol::Numberofenemiesalive, 4);
    EXPECT_EQ(hud_->Targettext->GetText(), std::to_string(c.kills) + " / 10");
  }
}

TEST_F(SoldierHooks, TheTargetKillWaitsForTheLastBulletAndCompletesTheLevelOnce) {
  Start(5, 2);
  AIproperties* first = LandSoldier({6, 0, 6});
  AIproperties* last = LandSoldier({-6, 0, 6});
  Chest(first)->ApplyDamage(500.0f, 0.0f, Vec3::Forward(), true, false);
  EXPECT_EQ(UIcontrol::Noofenemieskilled, 1);
  soldiers::HealthScript* health = last->_Healthscriptref.Get();
  Chest(last)->ApplyDamage(500.0f, 0.0f, Vec3::Forward(), true, false);
  EXPECT_EQ(UIcontrol::Noofenemieskilled, 2);
  // This hit made the second of two kills. The soldier is marked as the final one, frozen and kept
  // alive, so the dead count stays at 1.
  EXPECT_TRUE(health->IsFinalChar);
  EXPECT_FALSE(health->Isdead) << "alive until the bullet arrives";
  EXPECT_EQ(UIcontrol::Noofenemiesdead, 1);
  EXPECT_TRUE(s_.player->Finalbulletnow);
  EXPECT_FALSE(UIcontrol::Enablezoom);
  EXPECT_TRUE(last->IsFrozen());
  // The player fires on at the soldier the bullet is flying to.
  for (int i = 0; i < 3; ++i) Chest(last)->ApplyDamage(50.0f, 0.0f, Vec3::Forward(), true, false);
  EXPECT_EQ(UIcontrol::Noofenemieskilled, 2) << "no extra kill";
  StepSeconds(1.0);
  EXPECT_FALSE(hud_->IsResultShown());
  // The bullet's hit: the death runs, and the bullet's own call follows 3 s later.
  health->DeathCheck(false);
  // The test plays the bullet's part here: the death first, then the call the bullet makes 3 s
  // later.
  hud_->Invoke("ShowLevelComplete", 3.0f);
  EXPECT_EQ(UIcontrol::Noofenemiesdead, 2);
  EXPECT_EQ(UIcontrol::Noofenemieskilled, 2);
  // The death itself brings the result about 2 s on: not at 1.9 s, but shown at 2.1 s. The
  // bullet's call then arrives at 3 s and finds the result already up, so the page is logged once.
  StepSeconds(1.9);
  EXPECT_FALSE(hud_->IsResultShown());
  StepSeconds(0.2);
  EXPECT_TRUE(LevelShown());
  StepSeconds(2.0);
  EXPECT_EQ(log_.Count("Show levelcomplete page..."), 1);
}

// An online match ends by its room's count: the kill that reaches the target starts no
// last-kill bullet and no solo result pays.
TEST_F(SoldierHooks, OnlineTheTargetKillIsAPlainKill) {
  Start(5, 1);
  AIproperties* ai = LandSoldier({6, 0, 6});
  Menupage::IsMultiplayer = true;
  // Set by hand so that this single kill does reach the target, the condition that starts the
  // last-kill bullet in a solo level.
  UIcontrol::Leveltarget = 1;
  const int cash = Upgradepage::CheckCash();
  Chest(ai)->ApplyDamage(500.0f, 0.0f, Vec3::Forward(), true, false);
  EXPECT_EQ(UIcontrol::Noofenemieskilled, 1);
  EXPECT_TRUE(ai->_Healthscriptref->Isdead);
  EXPECT_FALSE(s_.player->Finalbulletnow);
  // Even a direct call must show no page and pay no cash while the match is online.
  hud_->ShowLevelComplete();
  StepSeconds(3.5);
  EXPECT_FALSE(hud_->IsResultShown());
  EXPECT_EQ(Upgradepage::CheckCash(), cash);
  // The flag is static and would otherwise carry over into later tests.
  Menupage::IsMultiplayer = false;
}

TEST_F(SoldierHooks, WithoutAPlayerToFilmItTheTargetKillDiesAtOnce) {
  Start(5, 1);
  AIproperties* ai = LandSoldier({6, 0, 6});
  // With no player there is nobody to fire or film the last bullet. Waiting for one would leave
  // the soldier alive and the level unfinished.
  Destroy(&s_.player->GetGameObject());
  Step();
  Chest(ai)->ApplyDamage(500.0f, 0.0f, Vec3::Forward(), true, false);
  EXPECT_TRUE(ai->_Healthscriptref->Isdead);
  StepSeconds(2.1);
  EXPECT_TRUE(LevelShown());
}

TEST_F(SoldierHooks, EveryFifthDeathAsksForAWaveAndOnlyTheFirstFindsSoldiersLeft) {
  Start(20, 30, true);
  ASSERT_EQ(s_.drops->Playerstogerneratefornextwave, 5);
  std::vector<AIproperties*> soldiers;
  for (int i = 0; i < 20; ++i)
    soldiers.push_back(LandSoldier({static_cast<float>(i % 5) * 4 - 8, 0, i / 5 * 4.0f + 10}));
  std::vector<int> waveDeaths;
  for (int i = 0; i < 20; ++i) {
    // Comparing the log count before and after each death shows which deaths asked for a wave.
    const int before = log_.Count("Exists in second wave...");
    soldiers[static_cast<size_t>(i)]->_Healthscriptref->DeathCheck(false);
    if (log_.Count("Exists in second wave...") > before) waveDeaths.push_back(UIcontrol::Noofenemiesdead);
    if (i == 4) {
      // The first wave uses up all five waiting paratroopers. The deaths at 10, 15 and 20 still
      // ask, but find none to drop.
      EXPECT_EQ(s_.drops->Playerstogerneratefornextwave, 0);
    }
  }
  EXPECT_EQ(waveDeaths, (std::vector<int>{5, 10, 15, 20}));
  EXPECT_EQ(log_.Count("Exists in this..."), 1) << "one wave found paratroopers to drop";
}

TEST_F(SoldierHooks, ALevelUnder16EnemiesBringsNoWave) {
  // The arguments are the dead so far and the level's enemies. The level needs at least 16, and
  // the dead must be a multiple of five other than zero.
  EXPECT_FALSE(Soldierhooks::IsWaveDeath(5, 15));
  EXPECT_TRUE(Soldierhooks::IsWaveDeath(5, 16));
  EXPECT_FALSE(Soldierhooks::IsWaveDeath(0, 40));
  EXPECT_FALSE(Soldierhooks::IsWaveDeath(6, 40));
}

TEST_F(SoldierHooks, OutOfEnemiesBelowTheTargetTheLevelFailsFiveSecondsLater) {
  Start(2, 5);
  AIproperties* a = LandSoldier({6, 0, 6});
  AIproperties* b = LandSoldier({-6, 0, 6});
  Chest(a)->ApplyDamage(500.0f, 0.0f, Vec3::Forward(), true, false);
  // One enemy is still alive here, so the level can go on with 1 kill of 5.
  EXPECT_FALSE(Shown(hud_->Aliveenemieslesstext));
  Chest(b)->ApplyDamage(500.0f, 0.0f, Vec3::Forward(), false, false);  // a grenade takes the last one
  EXPECT_EQ(UIcontrol::Numberofenemiesalive, 0);
  EXPECT_TRUE(Shown(hud_->Aliveenemieslesstext));
  // The failure is due 5 s after the last enemy died: the page is absent at 4.9 s and up at 5.1 s.
  StepSeconds(4.9);
  EXPECT_FALSE(hud_->IsResultShown());
  StepSeconds(0.2);
  EXPECT_TRUE(hud_->IsResultShown());
  EXPECT_TRUE(Shown(hud_->Levelfailstarset));
}

}  // namespace
}  // namespace combattest
