/*
 * Checks how a soldier is configured and what happens to it until it dies. The first tests call
 * the static lookups for bullet pools and team ids without a scene. The others land real soldiers
 * and read the values spread over their targeting, gun, health and movement scripts, as well as
 * the HUD's list and the map icon. Order matters in the landing: the team sets the damage from the
 * template's health before the level's health is written. The HUD's list is also the way to freeze
 * and release all soldiers together.
 */
#include "tests/combat/airdropfixture.h"

using namespace engine;

namespace combattest {
namespace {

using Bullettype = AIproperties::Bullettype;
using Teamtype = AIproperties::Teamtype;

// The numbers are pool indexes and do not follow the order of the bullet types, so a type can't
// simply be cast to its pool.
TEST(SoldierSetup, EachBulletTypeFiresFromItsPool) {
  const std::pair<Bullettype, int> table[] = {
      {Bullettype::Rifle, 0},        {Bullettype::Smg, 2},          {Bullettype::Sniper, 3},
      {Bullettype::Shotgun, 1},      {Bullettype::Missile2, 11},    {Bullettype::Dualbullet1, 4},
      {Bullettype::Dualbullet2, 5},  {Bullettype::Laserbullet, 6},  {Bullettype::Sixbulletset, 7},
      {Bullettype::Eightbullet, 19}, {Bullettype::Machinebullet, 8}, {Bullettype::DroneDualbullet, 20},
  };
  for (auto [type, pool] : table) EXPECT_EQ(AIproperties::PoolIndexOf(type), pool) << static_cast<int>(type);
  // Values outside the table give -1, which is no pool, rather than some other bullet's pool.
  EXPECT_EQ(AIproperties::PoolIndexOf(static_cast<Bullettype>(12)), -1);
  EXPECT_EQ(AIproperties::PoolIndexOf(static_cast<Bullettype>(-1)), -1);
}

TEST(SoldierSetup, SoloSidesHaveTheirOwnAlliedAndEnemyIds) {
  struct Case {
    Teamtype side;
    int own;
    std::vector<int> allied, enemies;
  };
  // The enemies start as 1, 2, 3 and the side's own id is replaced by 0 in its place: own id 2
  // gives {1, 0, 3}. The player's team gets -1 and empty lists.
  const Case cases[] = {{Teamtype::AIteam1, 2, {2}, {1, 0, 3}}, {Teamtype::AIteam2, 3, {3}, {1, 2, 0}},
                        {Teamtype::Playerteam, -1, {}, {}}};
  for (const Case& c : cases) {
    const AIproperties::TeamIds ids = AIproperties::SoloTeamIds(c.side);
    EXPECT_EQ(ids.own, c.own);
    EXPECT_EQ(ids.allied, c.allied);
    EXPECT_EQ(ids.enemies, c.enemies);
  }
}

TEST(SoldierSetup, OnlineEveryBotIsASideOfItsOwn) {
  struct Case {
    int teamNum, count;
    int own;
    std::vector<int> enemies;
  };
  // The own id is the bot's number plus 2, and the enemies run from 1 to the count with the own id
  // replaced by 0. Bot 1 of 5 gets id 3 and {1, 2, 0, 4, 5}. Bot -3 gets -1, which also lies
  // outside the list, so nothing is replaced.
  const Case cases[] = {
      {1, 5, 3, {1, 2, 0, 4, 5}},  // 3 bots and 2 players
      {0, 3, 2, {1, 0, 3}},
      {4, 3, 6, {1, 2, 3}},  // its own place lies past the array: nothing is replaced
      {-3, 3, -1, {1, 2, 3}},
  };
  for (const Case& c : cases) {
    const AIproperties::TeamIds ids = AIproperties::MultiplayerTeamIds(c.teamNum, c.count);
    EXPECT_EQ(ids.own, c.own);
    EXPECT_EQ(ids.allied, std::vector<int>{c.own});
    EXPECT_EQ(ids.enemies, c.enemies) << c.teamNum;
  }
}

class SoldierSetupScene : public AirdropFixture {};

TEST_F(SoldierSetupScene, ALandedSoldierTakesItsTeamDamageAndHUDPlace) {
  StartAirdrop(1, {.tables = [](UIcontrol& hud) { hud.LevelHealthvalues = {160}; }});
  AIproperties* ai = LandSoldier({5, 0, 5}, CreateAIplayer::PlayerTeam::AIplayerTeam2);
  EXPECT_EQ(ai->_Targetscriptref->myTeamID, 3);
  EXPECT_EQ(ai->_Targetscriptref->enemyTeamsIDs, (std::vector<int>{1, 2, 0}));
  EXPECT_TRUE(ai->_Gunscript->IsAITeam);
  EXPECT_TRUE(ai->_Healthscriptref->CheckIsAIteam);
  for (auto* box : ai->GetGameObject().GetComponentsInChildren<soldiers::HitBox>()) EXPECT_TRUE(box->IsAITeam);
  // The team is set before the level's health: the damage comes from the template's.
  EXPECT_FLOAT_EQ(ai->Damagevalue, 100.0f / 20.0f);
  // The gun must carry the same value: 100 / 20 = 5. Had the level's 160 been written first, the
  // damage would be 8.
  EXPECT_FLOAT_EQ(ai->_Gunscript->Applydamagevalue, ai->Damagevalue);
  EXPECT_FLOAT_EQ(ai->_Healthscriptref->health, 160.0f);
  ASSERT_EQ(hud_->AllAIagents.size(), 1u);
  EXPECT_EQ(hud_->AllAIagents[0].Get(), ai);
  StepSeconds(2.1);
  EXPECT_EQ(ai->_Basescriptref->idleBehaviour, soldiers::IdleBehaviour::MoveToTransform);
  StepSeconds(3.0);
  // The stopping distance is checked as a range, and the repick distance must stay 2 beyond
  // whichever value was taken.
  EXPECT_GE(ai->_Thisagent->StoppingDistance(), 60.0f);
  EXPECT_LE(ai->_Thisagent->StoppingDistance(), 65.0f);
  EXPECT_FLOAT_EQ(ai->_Basescriptref->wanderRepickDistance, ai->_Thisagent->StoppingDistance() + 2.0f);
}

TEST_F(SoldierSetupScene, FreezingTwiceKeepsTheSpeedAndOnlyAFrozenSoldierIsUnfrozen) {
  StartAirdrop(1);
  AIproperties* frozen = LandSoldier({5, 0, 5});
  frozen->_Thisagent->SetSpeed(3.5f);
  hud_->DisEngageallAgents();
  // The second freeze meets a speed of 0. If it stored that as the speed to restore, the soldier
  // would stay still after its release.
  hud_->DisEngageallAgents();
  EXPECT_TRUE(frozen->IsFrozen());
  EXPECT_FLOAT_EQ(frozen->_Thisagent->GetSpeed(), 0.0f);
  EXPECT_FALSE(frozen->_Gunscript->Enabled());
  EXPECT_FALSE(frozen->_Targetscriptref->Enabled());
  // A soldier that lands while the others are frozen.
  AIproperties* newcomer = LandSoldier({-5, 0, 5});
  newcomer->_Thisagent->SetSpeed(4.0f);
  StepSeconds(2.5);  // its search behaviour starts, and every landing sets the others searching
  EXPECT_FLOAT_EQ(frozen->_Thisagent->GetSpeed(), 0.0f) << "a frozen soldier stays still";
  // The newcomer was not frozen and so has no stored speed. Releasing it like the others could
  // overwrite its own speed.
  hud_->EnableEngageallAgents();
  EXPECT_FALSE(frozen->IsFrozen());
  EXPECT_GT(frozen->_Thisagent->GetSpeed(), 0.0f);
  EXPECT_TRUE(frozen->_Gunscript->Enabled());
  EXPECT_GT(newcomer->_Thisagent->GetSpeed(), 0.0f) << "the newcomer keeps its own speed";
  EXPECT_TRUE(newcomer->_Gunscript->Enabled());
}

TEST_F(SoldierSetupScene, ADeadSoldierLeavesTheHudAndItsIconGoes) {
  StartAirdrop(1);
  AIproperties* ai = LandSoldier({5, 0, 5});
  GameObject* icon = ai->GetComponent<CheckMapobject>()->Iconobj.Get();
  // The handle tells later whether the soldier still exists; the raw pointer can't. The icon is
  // fetched now too, while the soldier can still be asked for it.
  Handle<Component> soldier(ai);
  ai->_Healthscriptref->DeathCheck(false);
  // The HUD drops the soldier and the icon goes within the death call itself, while the object is
  // gone after the next step.
  EXPECT_TRUE(hud_->AllAIagents.empty());
  EXPECT_FALSE(icon->ActiveSelf());
  Step();
  EXPECT_FALSE(soldier);
}

TEST_F(SoldierSetupScene, TheMapIconSitsOnARingOf38RoundThePlayer) {
  StartAirdrop(1);
  s_.player->GetGameObject().SetActive(true);
  s_.player->GetTransform().SetPosition({0, 0, 0});
  struct Case {
    Vector3 soldier;
    Vector3 icon;
  };
  // At 100 away the icon is drawn in to 38 in the same direction. At 20 it lies inside the ring
  // and keeps the soldier's own position.
  for (const Case& c : {Case{{100, 0, 0}, {38, 0, 0}}, Case{{0, 0, 20}, {0, 0, 20}}}) {
    AIproperties* ai = LandSoldier(c.soldier);
    ai->GetTransform().SetPosition(c.soldier);
    // The soldier's behaviour is switched off so that it does not walk away from its place before
    // the icon is read.
    ai->_Basescriptref->SetEnabled(false);
    Step();
    const Vector3 icon = ai->GetComponent<CheckMapobject>()->Iconobj->GetTransform().Position();
    EXPECT_NEAR(Vec3::Distance(icon, c.icon), 0.0f, 0.5f) << c.soldier.x << "," << c.soldier.z;
    Destroy(&ai->GetGameObject());
    Step();
  }
}

}  // namespace
}  // namespace combattest
