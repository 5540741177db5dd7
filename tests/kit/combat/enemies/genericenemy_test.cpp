// The navigation-agent enemy: its state table by distance, hits and resistance, the
// kill that counts once, wandering while the hero is dead and revival.
#include <gtest/gtest.h>

#include "kit/combat/genericweapon.h"
#include "kit/combat/projectiles/genericphybullet.h"
#include "kit/combat/props/genericdecoy.h"
#include "kit/foundations/basiccounters.h"
#include "platform/physics/spherecollider.h"
#include "kit/foundations/basicdefines.h"
#include "tests/kit/combat/enemies/enemyfixture.h"

namespace {

using QVX::Armory::GenericEnemy;
using QVX::Basics::BasicCounters;
using State = GenericEnemy::CharacterState;

// Distance picks the state: 8 is close enough to attack, 40 makes the enemy run and 60 is too far
// to bother. A dead hero stops it even at 8. The running speed of 9 is 6 times the multiplier of
// 1.5.
TEST_F(EnemyTest, TheStateTableAtStoppingDistanceThirty) {
  struct Case {
    float distance;
    bool heroDead;
    State state;
    float speed;  // of the agent, with a multiplier of 1.5
  };
  const Case cases[] = {{8, false, State::attack_1, 0.0f},
                        {40, false, State::running, 9.0f},
                        {60, false, State::stopped, 0.0f},
                        {8, true, State::stopped, 0.0f}};
  for (const Case& c : cases) {
    QVX::Armory::MainCharacter* hero = MakeHero();
    hero->GetTransform().SetPosition({0, 1, 0});
    RecordingEnemy* enemy = MakeEnemy({c.distance, 0, 0});
    // Equal ends fix the multiplier, and they are set before the first step so that the enemy
    // never runs with another one.
    enemy->agentSpeedMultiplierRange = {1.5f, 1.5f};
    engine_.StepFrames(1, 0.02f);
    // One step has already run with the hero alive, so the last row tests a change from a living
    // hero to a dead one, not a hero dead from the start.
    if (c.heroDead) hero->GoToDeadState("test");
    engine_.StepFrames(2, 0.02f);
    EXPECT_EQ(enemy->characterState, c.state) << c.distance;
    EXPECT_FLOAT_EQ(enemy->agent->Speed(), c.speed) << c.distance;
    EXPECT_EQ(enemy->agent->StoppingDistance(), 30.0f);
    // Every row makes its own pair, so the old hero and enemy are switched off to keep them out of
    // the next row.
    hero->GetGameObject().SetActive(false);
    enemy->GetGameObject().SetActive(false);
  }
}

TEST_F(EnemyTest, HitsAreDividedByResistanceAndTheKillCountsOnceWithItsMessage) {
  MakeHud();
  MakeHero();
  RecordingEnemy* enemy = MakeEnemy({20, 0, 0});
  enemy->resistance = 2.0f;
  Frames(1);
  // The counters are static and outlive a single test. This one is compared with its earlier
  // value, while the count per wave is simply set to zero.
  const int before = BasicCounters::NUM_KILLED_ENEMIES_SINCE_START;
  BasicCounters::NUM_KILLED_ENEMIES_PER_WAVE = 0;
  enemy->GetShooted(nullptr, {}, {}, 0.0f, 50.0f, "test");
  // 50 divided by the resistance of 2 takes 25 from 100.
  EXPECT_EQ(enemy->life, 75.0f);
  EXPECT_EQ(enemy->characterState, State::shooted_1);
  EXPECT_EQ(enemy->timerChangingColor, GenericEnemy::COLOR_FLASH);
  // Three hits in one frame: the first kills, the others find it dead.
  for (float damage : {160.0f, 40.0f, -500.0f}) enemy->GetShooted(nullptr, {}, {}, 0.0f, damage, "test");
  // The first hit takes 160 / 2 = 80 from 75, and life is held at 0 instead of -5. The hit of -500
  // would add 250 if the dead could still be hit.
  EXPECT_EQ(enemy->life, 0.0f) << "a late hit never brings life back";
  EXPECT_TRUE(enemy->GetDead());
  EXPECT_EQ(enemy->kills.size(), 1u);
  EXPECT_EQ(BasicCounters::NUM_KILLED_ENEMIES_SINCE_START, before + 1);
  EXPECT_EQ(BasicCounters::NUM_KILLED_ENEMIES_PER_WAVE, 1);
  EXPECT_EQ(QVX::Armory::MainHUD::Singleton->BasicMessage->GetText(), "YOU HAVE KILLED A ZOMBIE!");
  EXPECT_EQ(QVX::Armory::MainHUD::Singleton->basicMessageCounter, 1.0f);
  Frames(2);
  EXPECT_FALSE(enemy->agent->Enabled()) << "a dead enemy leaves the crowd";
  // Two frames of 0.125 s have passed since the kill.
  EXPECT_EQ(enemy->GetDeadTime(), 0.25f);
}

TEST_F(EnemyTest, AHeavyKillRequestsTheGoreExplosionAboutOnceInFourKills) {
  MakeHero();
  RecordingEnemy* enemy = MakeEnemy({20, 0, 0});
  enemy->manualEnemy = true;
  Frames(1);
  int forced = 0;
  constexpr int kKills = 400;
  for (float damage : {100.0f, 99.0f}) {
    forced = 0;
    for (int i = 0; i < kKills; ++i) {
      enemy->GetShooted(nullptr, {}, {}, 0.0f, damage, "test");
      forced += enemy->kills.back() ? 1 : 0;
      enemy->Resurrect({20, 0, 0});
    }
    if (damage >= 100.0f) {
      // Of 400 kills a quarter is 100; the accepted counts lie between 72 and 120, both excluded.
      EXPECT_GT(forced, kKills * 18 / 100);
      EXPECT_LT(forced, kKills * 30 / 100);
    } else {
      EXPECT_EQ(forced, 0) << "only hits of 100 or more";
    }
  }
}

TEST_F(EnemyTest, ResurrectOnlyRevivesTheDeadAndBringsAParkedEnemyBack) {
  MakeHero();
  RecordingEnemy* enemy = MakeEnemy({20, 0, 0});
  Frames(1);
  enemy->Resurrect({5, 0, 5});
  EXPECT_EQ(enemy->resurrections, 0) << "alive: nothing to do";
  enemy->Kill(nullptr, {}, {}, 0.0f, false);
  // The corpse is moved far away by hand, because this enemy does not park itself as the walker
  // does. Resurrect must then place it at exactly the given point.
  enemy->GetTransform().SetPosition(QVX::Basics::BasicDefines::TOO_FAR_POSITION);
  enemy->Resurrect({5, 0, 5});
  EXPECT_EQ(enemy->resurrections, 1);
  EXPECT_EQ(enemy->life, 100.0f);
  EXPECT_FALSE(enemy->deadState);
  EXPECT_EQ(enemy->GetTransform().Position(), engine::Vector3(5, 0, 5));
  // The agent is checked only after a frame has run, as it is after a death.
  Frames(1);
  EXPECT_TRUE(enemy->agent->Enabled());
  enemy->Kill(nullptr, {}, {}, 0.0f, false);
  EXPECT_EQ(enemy->kills.size(), 2u) << "a revived enemy can die again";
}

TEST_F(EnemyTest, WithoutAHeroEnemiesWanderToRandomPointsWithinTwenty) {
  RecordingEnemy* enemy = MakeEnemy({0, 0, 0});
  Frames(1);
  const engine::Vector3 first = enemy->actualTarget;
  // The time is drawn from 4 s upwards, but one frame may already have been taken off, so 3.875 s
  // is accepted.
  EXPECT_GE(enemy->timeBetweenRandomTargets, 4.0f - 0.125f);
  EXPECT_LE(enemy->timeBetweenRandomTargets, 19.0f);
  EXPECT_GE(first.x, -20.0f);
  EXPECT_LE(first.x, 19.0f);
  EXPECT_GE(first.z, -20.0f);
  EXPECT_LE(first.z, 19.0f);
  EXPECT_EQ(first.y, enemy->GetTransform().Position().y) << "the target keeps the enemy's own height";
  // 0.1 s is less than one frame, so the timer runs out in the next one and a new point is due by
  // the second.
  enemy->timeBetweenRandomTargets = 0.1f;
  Frames(2);
  EXPECT_NE(enemy->actualTarget, first) << "a new point once the timer runs out";
}

TEST_F(EnemyTest, WanderingStartsTwoToEightSecondsAfterTheHeroDies) {
  QVX::Armory::MainCharacter* hero = MakeHero();
  RecordingEnemy* enemy = MakeEnemy({20, 0, 0});
  Frames(1);
  EXPECT_GE(enemy->timeBetweenRandomTargets, 2.0f);
  EXPECT_LE(enemy->timeBetweenRandomTargets, 8.0f);
  const float wait = enemy->timeBetweenRandomTargets;
  hero->GoToDeadState("test");
  // No frame has run since the hero's death, so this is still the target taken from the living
  // hero.
  const engine::Vector3 heroTarget = enemy->actualTarget;
  // This stops just short of the wait. For 3.3 s, 3.3 / 0.125 is cut to 26, and 25 frames make
  // 3.125 s; the two frames after the check bring it to 3.375 s, past the wait.
  Frames(static_cast<int>(wait / kFrame) - 1);
  EXPECT_EQ(enemy->actualTarget, heroTarget);
  Frames(2);
  EXPECT_NE(enemy->actualTarget, heroTarget);
}

TEST_F(EnemyTest, AGeneralTargetHoldsUntilItsTimerRunsOut) {
  QVX::Armory::MainCharacter* hero = MakeHero();
  RecordingEnemy* enemy = MakeEnemy({20, 0, 0});
  // The height of 7 is there to be dropped: the enemy takes x and z from the target and keeps its
  // own y.
  enemy->SetGeneralTarget(true, {-10, 7, 10}, 1.0f);
  Frames(1);
  EXPECT_EQ(enemy->actualTarget, engine::Vector3(-10, enemy->GetTransform().Position().y, 10));
  // Together with the first frame this makes 1.125 s, past the timer of 1 s, so the hero is the
  // target again.
  Frames(8);
  const engine::Vector3 h = hero->GetTransform().Position();
  EXPECT_EQ(enemy->actualTarget, engine::Vector3(h.x, enemy->GetTransform().Position().y, h.z));
}

TEST_F(EnemyTest, ADecoyInRangeDrawsTheEnemyAwayFromTheHero) {
  MakeHero();
  RecordingEnemy* enemy = MakeEnemy({20, 0, 0});
  engine_.BeginBuild();
  engine::GameObject* decoy = engine::GameObject::Create("Decoy");
  // On the ground the decoy is about 14.1 from the enemy, the root of 10 x 10 + 10 x 10. Its
  // height of 4 must not reach the target.
  decoy->GetTransform().SetPosition({30, 4, 10});
  decoy->AddComponent<QVX::Armory::GenericDecoy>();
  engine_.EndBuild();
  Frames(2);
  EXPECT_EQ(enemy->actualTarget, engine::Vector3(30, enemy->GetTransform().Position().y, 10));
}

TEST_F(EnemyTest, ABulletThatTouchesTheEnemyShootsItWithItsWeaponsDamage) {
  MakeHero();
  RecordingEnemy* enemy = MakeEnemy({20, 0, 0});
  engine_.BeginBuild();
  auto* weapon = engine::GameObject::Create("Rifle")->AddComponent<QVX::Armory::GenericWeapon>();
  weapon->Damage = 40.0f;
  engine::GameObject* shot = engine::GameObject::Create("Bullet");
  auto* collider = shot->AddComponent<engine::SphereCollider>();
  auto* bullet = shot->AddComponent<QVX::Armory::GenericPhyBullet>();
  engine_.EndBuild();
  Frames(1);
  // The call is made directly with the bullet's collider, and the enemy has to find the bullet
  // from that. The same pair is used twice, so the linked weapon alone explains the different
  // results.
  enemy->OnTriggerEnter(*collider);
  EXPECT_EQ(enemy->life, 100.0f) << "a bullet with no weapon does nothing";
  bullet->linkedWeapon.Reset(weapon);
  enemy->OnTriggerEnter(*collider);
  EXPECT_EQ(enemy->life, 60.0f);
  // The enemy also remembers which weapon hit it last.
  EXPECT_EQ(enemy->lastGenericWeaponBase.Get(), weapon);
}

}  // namespace
