// The simple melee enemy and its companions, and the respawner that keeps copies alive.
#include <gtest/gtest.h>

#include "kit/combat/enemies/enemyrespawner.h"
#include "kit/combat/enemies/generalenemieshealth.h"
#include "kit/combat/enemies/generalenemiesmovement.h"
#include "kit/combat/enemies/generalenemy.h"
#include "kit/foundations/basicdefines.h"
#include "platform/physics/capsulecollider.h"
#include "platform/physics/rigidbody.h"
#include "tests/kit/combat/enemies/enemyfixture.h"

namespace {

using QVX::Armory::EnemyRespawner;
using QVX::Armory::GeneralEnemiesHealth;
using QVX::Armory::GeneralEnemiesMovement;
using QVX::Armory::GeneralEnemy;

// Each component that MakeWalker can add has one bit, so a test names just what it leaves out:
// kAll & ~kAgent is 31 - 2 = 29, all but the agent. A new part needs the next free bit, and kAll
// has to grow by it.
enum Part { kCapsule = 1, kAgent = 2, kBody = 4, kHealth = 8, kMovement = 16, kAll = 31 };

class GeneralEnemyTest : public EnemyTest {
 protected:
  // All parts and flags are in place before EndBuild. The missing-part test reads the log and the
  // active flag straight after this returns, with no frame between, so the enemy's check of its
  // parts has to be done by then. The pointer stays usable even if the enemy has deactivated
  // itself.
  GeneralEnemy* MakeWalker(const engine::Vector3& at, int parts = kAll, bool warnings = false) {
    GeneralEnemy* enemy = nullptr;
    engine_.BeginBuild();
    engine::GameObject* o = engine::GameObject::Create("Walker");
    o->GetTransform().SetPosition(at);
    if (parts & kCapsule) o->AddComponent<engine::CapsuleCollider>();
    if (parts & kAgent) o->AddComponent<engine::NavMeshAgent>();
    if (parts & kBody) o->AddComponent<engine::Rigidbody>();
    if (parts & kHealth) o->AddComponent<GeneralEnemiesHealth>()->showOptionalWarnings = warnings;
    if (parts & kMovement) o->AddComponent<GeneralEnemiesMovement>();
    enemy = o->AddComponent<GeneralEnemy>();
    enemy->showOptionalWarnings = warnings;
    engine_.EndBuild();
    return enemy;
  }
};

TEST_F(GeneralEnemyTest, AMissingPartDeactivatesTheEnemyWithItsWarning) {
  struct Case {
    int parts;
    const char* warning;
  };
  // The exact wording matters: with health and movement both gone the line says enemyHealth, but
  // with movement still there it says EnemyHealth. The last row leaves movement without its agent
  // and expects the line that names NavMeshAgent.
  const Case cases[] = {
      {kAll & ~kCapsule, "WARNING: you need a capsuleCollider component for this enemy"},
      {kAll & ~kAgent, "WARNING: you need a actualAgent component for this enemy"},
      {kAll & ~kBody, "WARNING: you need a actualRigidBody component for this enemy"},
      {kAll & ~kHealth & ~kMovement, "WARNING: you need a enemyHealth component for this enemy"},
      {kAll & ~kHealth, "WARNING: you need a EnemyHealth component for this enemy"},
      {kMovement, "WARNING: you need a NavMeshAgent component for this enemy"},
  };
  for (const Case& c : cases) {
    GeneralEnemy* enemy = MakeWalker({0, 0, 0}, c.parts);
    EXPECT_TRUE(log_.Contains(c.warning)) << c.warning;
    EXPECT_FALSE(enemy->GetGameObject().ActiveSelf()) << c.warning;
  }
  // This must stay ahead of the next walker. The rows above ran with optional warnings off, so the
  // line is still absent; the walker below turns them on and logs it.
  EXPECT_FALSE(log_.Contains("WARNING: there is no actualAnimator component for this enemy"));
  // Even a walker with kAll has no animator, audio source or death particle, so it stays complete
  // enough to run and still has three optional things to warn about.
  MakeWalker({0, 0, 0}, kAll, true);
  for (const char* line : {"WARNING: there is no actualAnimator component for this enemy",
                           "WARNING: there is no enemyAudioSource component for this enemy",
                           "WARNING: there is no deadExplosionParticle for this enemy"})
    EXPECT_TRUE(log_.Contains(line)) << line;
}

TEST_F(GeneralEnemyTest, HitsAreCutToWholeNumbersAndDeathParksItFarAway) {
  MakeHero();
  GeneralEnemy* enemy = MakeWalker({10, 0, 0});
  GeneralEnemiesHealth* health = enemy->enemyHealth.Get();
  Frames(1);
  // A living walker is a kinematic trigger; death turns both switches off, as the checks after
  // Kill show.
  EXPECT_TRUE(health->capsuleCollider->IsTrigger());
  EXPECT_TRUE(health->actualRigidBody->IsKinematic());
  // The hit is cut before it is subtracted: 39.9 becomes 39 and 100 - 39 = 61. Cutting the
  // remainder instead would turn 60.1 into 60.
  enemy->GetShooted(nullptr, {}, {}, 0.0f, 39.9f, "test");
  EXPECT_EQ(health->currentHealth, 61);
  enemy->Kill(nullptr, {}, {}, 0.0f, false);
  EXPECT_TRUE(enemy->GetDead());
  EXPECT_EQ(enemy->GetTransform().Position(), QVX::Basics::BasicDefines::TOO_FAR_POSITION);
  EXPECT_FALSE(health->capsuleCollider->IsTrigger());
  EXPECT_FALSE(health->actualRigidBody->IsKinematic());
  enemy->respawnTime = 1.0f;
  // Frames last 0.125 s, so seven make 0.875 s and the eighth makes 1.0 s exactly. Reaching the
  // respawn time is enough; it need not be exceeded.
  Frames(7);
  EXPECT_FALSE(enemy->GetCanBeRespawned());
  Frames(1);
  EXPECT_TRUE(enemy->GetCanBeRespawned()) << "dead for 1 s: its respawn time";
  // The point passed in is deliberately far from the start, which shows that this kind of enemy
  // ignores it and returns to where it first stood.
  enemy->Resurrect({50, 0, 50});
  EXPECT_FALSE(enemy->GetDead());
  EXPECT_EQ(health->currentHealth, 100);
  EXPECT_NEAR(engine::Vec3::Distance(enemy->GetTransform().Position(), {10, 0, 0}), 0.0f, 1e-5f)
      << "back where it first stood";
  EXPECT_TRUE(health->actualAgent->Enabled());
}

TEST_F(GeneralEnemyTest, DamageToExactlyNoHealthKillsAndOneShortDoesNot) {
  MakeHero();
  struct Case {
    float first, second;
    int left;
    // Health is not held at zero: 50 and then 80 leaves 100 - 130 = -30. Death comes at zero or
    // below, so 60 and 40 kill, while 60 and 39 leave the walker alive with 1.
    bool dead;
  } cases[] = {{60, 40, 0, true}, {60, 39, 1, false}, {100, 0, 0, true}, {50, 80, -30, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.first << " then " << c.second);
    GeneralEnemy* enemy = MakeWalker({10, 0, 0});
    Frames(1);
    enemy->GetShooted(nullptr, {}, {}, 0.0f, c.first, "test");
    // A second damage of 0 means that no second shot is fired, so the third row has to die from
    // its first hit of 100 alone.
    if (c.second > 0) enemy->GetShooted(nullptr, {}, {}, 0.0f, c.second, "test");
    EXPECT_EQ(enemy->enemyHealth->currentHealth, c.left);
    EXPECT_EQ(enemy->GetDead(), c.dead);
  }
}

TEST_F(GeneralEnemyTest, AHeroInTheTriggerLosesTenEveryHalfSecond) {
  QVX::Armory::MainCharacter* hero = MakeHero();
  // The collider is handed to OnTriggerEnter by a direct call below, so the test depends on no
  // physical contact and decides the exact frame in which the hero comes into range.
  hero->GetTransform().FindDeep("CharacterRigidBody")->GetGameObject().AddComponent<engine::CapsuleCollider>()->SetIsTrigger(true);
  GeneralEnemy* enemy = MakeWalker({10, 0, 0});
  Frames(3);  // 0.375 s: the timer has not passed 0.5 s yet
  enemy->OnTriggerEnter(*hero->CharacterRigidBodyCollider());
  EXPECT_TRUE(enemy->playerInRange);
  // The fourth frame brings the time to 0.5 s and the first loss of ten. Three more frames change
  // nothing, and the eighth, at 1.0 s, takes life from 90 to 80.
  Frames(1);
  EXPECT_EQ(hero->GetLife(), 90.0f) << "the first strike once the timer passes 0.5 s";
  Frames(3);
  EXPECT_EQ(hero->GetLife(), 90.0f);
  Frames(1);
  EXPECT_EQ(hero->GetLife(), 80.0f);
  // Eight frames are one second and hold two strikes: 80 - 20 = 60.
  Frames(8);
  EXPECT_EQ(hero->GetLife(), 60.0f);
  enemy->Kill(nullptr, {}, {}, 0.0f, false);
  // No exit from the trigger was reported, so the walker's death alone has to stop the two strikes
  // that this second would otherwise hold.
  Frames(8);
  EXPECT_EQ(hero->GetLife(), 60.0f) << "a dead walker strikes no more";
}

TEST_F(GeneralEnemyTest, WalkersHeadForTheHeroAndStopForGoodOnceItDies) {
  QVX::Armory::MainCharacter* hero = MakeHero();
  GeneralEnemy* enemy = MakeWalker({20, 0, 0});
  // The hero's death disables the agent but leaves it on the walker, so this pointer can still be
  // read at the end.
  engine::NavMeshAgent* agent = enemy->enemyHealth->actualAgent.Get();
  Frames(8);
  EXPECT_LT(engine::Vec3::Distance(enemy->GetTransform().Position(), hero->GetTransform().Position()), 19.0f);
  hero->GoToDeadState("test");
  hero->SetLife(0.0f);
  Frames(1);
  EXPECT_FALSE(agent->Enabled());
}

// A corpse shot at every frame still counts its time dead from the one death: the
// respawner brings it back on time, and its death (the burst it leaves) happened once.
TEST_F(GeneralEnemyTest, ACorpseUnderFireStillRespawnsOnTimeAndDiesOnce) {
  MakeHero();
  int bursts = 0;
  // The callback runs when a copy of the template is made, which turns the particle into a counter
  // of deaths.
  engine_.RegisterTemplate("Burst", [&bursts](engine::GameObject&) { ++bursts; });
  // GeneralEnemiesMovement is left out, since neither the time dead nor the revival needs it. The
  // other four parts are required, or the walker would deactivate itself.
  engine_.RegisterTemplate("Walker", [](engine::GameObject& root) {
    root.AddComponent<engine::CapsuleCollider>();
    root.AddComponent<engine::NavMeshAgent>();
    root.AddComponent<engine::Rigidbody>();
    root.AddComponent<GeneralEnemiesHealth>()->deadExplosionParticle.name = "Burst";
    root.AddComponent<GeneralEnemy>();
  });
  engine_.BeginBuild();
  engine::GameObject* o = engine::GameObject::Create("Respawner");
  o->GetTransform().SetPosition({-30, 0, 10});
  EnemyRespawner* respawner = o->AddComponent<EnemyRespawner>();
  respawner->maxEnemies = 1;
  respawner->enemyTemplate.name = "Walker";
  // Equal ends leave nothing to chance: the time dead is 1 s, which gives the loop below a known
  // answer.
  respawner->respawnTimeRange = {1, 1};
  engine_.EndBuild();
  // The respawner fills its list during a frame, so the list is read only after one has run.
  Frames(1);
  ASSERT_EQ(respawner->enemyList.size(), 1u);
  auto* walker = static_cast<GeneralEnemy*>(respawner->enemyList[0].Get());
  walker->Kill(nullptr, {}, {}, 0.0f, false);
  ASSERT_TRUE(walker->GetDead());
  int frames = 0;
  // The limit of 40 frames, or 5 s, ends the loop even if each hit restarts the time dead. The
  // bounds below then fail instead of the test hanging.
  while (walker->GetDead() && frames < 40) {
    walker->GetShooted(nullptr, {}, {}, 0.0f, 30.0f, "test");
    Frames(1);
    ++frames;
  }
  const float revivedAfter = static_cast<float>(frames) * kFrame;
  // The accepted span is 1.0 to 1.25 s, which is 8 to 10 frames.
  EXPECT_GE(revivedAfter, 1.0f);
  EXPECT_LE(revivedAfter, 1.0f + 2 * kFrame) << "the hits on the corpse restarted its time dead";
  EXPECT_EQ(bursts, 1);
  // The loop stops in the frame of the revival, before another shot of 30 is fired, so full health
  // is expected.
  EXPECT_EQ(walker->enemyHealth->currentHealth, 100);
}

class RespawnerTest : public EnemyTest {
 protected:
  // The template is registered here so that its name is known before a respawner asks for it. It
  // has to add a RecordingEnemy, because Copy casts to that type without a check.
  RespawnerTest() {
    engine_.RegisterTemplate("Zombie", [](engine::GameObject& root) {
      root.AddComponent<engine::NavMeshAgent>();
      root.AddComponent<RecordingEnemy>();
    });
  }
  // The target and its timer are set so that a test can see them handed on to the copies. The
  // three coordinates differ, so a swapped axis would show.
  EnemyRespawner* MakeRespawner(const engine::Vector2& range, int count = 3) {
    EnemyRespawner* respawner = nullptr;
    engine_.BeginBuild();
    engine::GameObject* o = engine::GameObject::Create("Respawner");
    o->GetTransform().SetPosition({-30, 0, 10});
    respawner = o->AddComponent<EnemyRespawner>();
    respawner->maxEnemies = count;
    respawner->enemyTemplate.name = "Zombie";
    respawner->respawnTimeRange = range;
    respawner->hasGeneralTarget = true;
    respawner->generalTarget = {1, 2, 3};
    respawner->timerBeforeTakePlayerAsTarget = 5.0f;
    engine_.EndBuild();
    return respawner;
  }
  // Call this after the first frame, once the list is filled, and with an index below the count
  // given to MakeRespawner; neither is checked here.
  RecordingEnemy* Copy(const EnemyRespawner& r, size_t i) { return static_cast<RecordingEnemy*>(r.enemyList[i].Get()); }
};

TEST_F(RespawnerTest, CopiesAreMadeUnderTheContainerAndNoticeTheHeroOnlyWhileAllowed) {
  MakeHero();
  EnemyRespawner* respawner = MakeRespawner({2, 2});
  Frames(1);
  ASSERT_EQ(respawner->enemyList.size(), 3u);
  engine::GameObject* container = engine::GameObject::Find("_ENEMIES");
  ASSERT_NE(container, nullptr);
  EXPECT_EQ(container->GetTransform().ChildCount(), 3);
  RecordingEnemy* first = Copy(*respawner, 0);
  EXPECT_EQ(first->GetGameObject().Name(), "Zombie");
  EXPECT_EQ(first->detectionDistance, 5000.0f);
  EXPECT_EQ(first->generalTarget, engine::Vector3(1, 2, 3));
  EXPECT_TRUE(first->hasGeneralTarget);
  // The switch also reaches copies that already exist: one frame later their detection distance
  // falls from 5000 to 1.
  respawner->allowRespawn = false;
  Frames(1);
  EXPECT_EQ(first->detectionDistance, 1.0f);
}

TEST_F(RespawnerTest, AKilledCopyRevivesWithinItsRangeAtTheRespawner) {
  MakeHero();
  EnemyRespawner* respawner = MakeRespawner({2, 5});
  Frames(1);
  RecordingEnemy* copy = Copy(*respawner, 1);
  copy->Kill(nullptr, {}, {}, 0.0f, false);
  int frames = 0;
  while (copy->GetDead() && frames < 100) {
    Frames(1);
    ++frames;
  }
  const float revivedAfter = static_cast<float>(frames) * kFrame;
  EXPECT_GE(revivedAfter, 2.0f);
  // With two frames of slack the latest accepted revival is at 5.25 s, well before the loop's
  // limit of 100 frames, or 12.5 s.
  EXPECT_LE(revivedAfter, 5.0f + 2 * kFrame);
  EXPECT_EQ(copy->resurrections, 1);
  EXPECT_NEAR(copy->GetTransform().Position().x, -30.0f, 0.5f) << "revived at the respawner";
  // The time drawn from the range is written to the copy itself, so it can be checked apart from
  // the frames counted.
  EXPECT_GE(copy->respawnTime, 2.0f);
  EXPECT_LE(copy->respawnTime, 5.0f);
}

TEST_F(RespawnerTest, ACopyDestroyedElsewhereIsNeverRevived) {
  MakeHero();
  EnemyRespawner* respawner = MakeRespawner({0.25f, 0.25f}, 2);
  Frames(1);
  // The whole object is destroyed, not just the enemy component. Its entry stays in the list but
  // tests false, so index 1 still means the same copy.
  engine::Destroy(&Copy(*respawner, 0)->GetGameObject());
  RecordingEnemy* other = Copy(*respawner, 1);
  other->Kill(nullptr, {}, {}, 0.0f, false);
  // Eight frames are 1 s, four times the respawn time of 0.25 s.
  Frames(8);
  EXPECT_FALSE(respawner->enemyList[0]);
  EXPECT_FALSE(other->GetDead()) << "the copy still there is revived";
  // One child left means the lost copy was not replaced by a new one either.
  EXPECT_EQ(engine::GameObject::Find("_ENEMIES")->GetTransform().ChildCount(), 1);
}

}  // namespace
