// A soldier's damage seam: hit boxes, health and shields, and the game's say in a death.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/core.h"
#include "platform/physics/boxcollider.h"
#include "platform/physics/rigidbody.h"
#include "platform/soldiers/healthscript.h"
#include "platform/soldiers/hitbox.h"
#include "platform/soldiers/soldiergame.h"
#include "platform/soldiers/soldierworld.h"

using namespace engine;
using namespace soldiers;

namespace {

// Records what the game hears of soldiers' deaths; the `endsAt`-th shot kill ends the level.
class DeathLog : public SoldierGame {
 public:
  // No count reaches -1, so unless a test sets this, no kill ends the level.
  int endsAt = -1;
  int shotKills = 0;
  std::vector<std::string> events;
  bool CountShotKill(HealthScript& s) override {
    events.push_back("shot kill " + s.GetGameObject().Name());
    // True tells the soldier that this kill ends the level, and its death then waits for a later
    // DeathCheck.
    return ++shotKills == endsAt;
  }
  void OnDeathStarted(HealthScript& s) override { events.push_back("dying " + s.GetGameObject().Name()); }
  void OnDeathCounted(HealthScript& s, bool byGrenades) override {
    events.push_back(std::string(byGrenades ? "blown up " : "dead ") + s.GetGameObject().Name());
  }
};

class SoldierDamage : public ::testing::Test {
 protected:
  // Members exist before this body runs, so there is already an engine to build in. The neck hangs
  // two levels below the health script, with a Spine between that has none, so the hit box has to
  // search on upwards.
  SoldierDamage() {
    Debug::SetQuiet(true);
    game_ = std::make_shared<DeathLog>();
    SoldierWorld::Of().SetGame(game_);
    Engine::Current().BeginBuild();
    root_ = GameObject::Create("Soldier");
    health_ = root_->AddComponent<HealthScript>();
    GameObject* spine = GameObject::Create("Spine", &root_->GetTransform());
    GameObject* neck = GameObject::Create("NeckHead", &spine->GetTransform());
    neck->AddComponent<BoxCollider>();
    neckBody_ = neck->AddComponent<Rigidbody>();
    // Held like a living soldier's body part: no force moves it until a test switches this off.
    neckBody_->SetIsKinematic(true);
    neckBody_->SetUseGravity(false);
    neck_ = neck->AddComponent<HitBox>();
    neck_->damageMultiplier = 2.0f;
    Engine::Current().EndBuild();
  }
  void Step(int frames = 1) { engine_.StepFrames(frames, 0.02f); }

  // Declared before engine_, so it is made first and destroyed last, and still stands while the
  // engine shuts down.
  LogCapture log_;
  Engine engine_;
  std::shared_ptr<DeathLog> game_;
  GameObject* root_ = nullptr;
  HealthScript* health_ = nullptr;
  HitBox* neck_ = nullptr;
  Rigidbody* neckBody_ = nullptr;
};

TEST_F(SoldierDamage, AHitBoxFindsItsSoldierUpTheBodyAndMultipliesWhatHitsIt) {
  EXPECT_EQ(neck_->Health(), health_);
  // The neck doubles the 10 to 20, leaving 80 of 100; the short form below doubles its 5 in the
  // same way.
  neck_->ApplyDamage(10.0f, 0.0f, Vec3::Forward(), false, false);
  EXPECT_FLOAT_EQ(health_->health, 80.0f);
  neck_->ApplyDamage(5.0f);
  EXPECT_FLOAT_EQ(health_->health, 70.0f);
}

TEST_F(SoldierDamage, ShieldsTakeDamageBeforeHealth) {
  struct Case {
    float shields, damage;
    float shieldsAfter, healthAfter;
  };
  // In the third case 50 damage uses up the 30 shields and the other 20 comes off health. A
  // negative damage must change neither.
  const Case cases[] = {{30, 20, 10, 100}, {30, 30, 0, 100}, {30, 50, 0, 80}, {0, 50, 0, 50}, {10, -5, 10, 100}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "shields " << c.shields << ", damage " << c.damage);
    health_->health = 100.0f;
    health_->shields = c.shields;
    health_->ReduceHealthAndShields(c.damage);
    EXPECT_FLOAT_EQ(health_->shields, c.shieldsAfter);
    EXPECT_FLOAT_EQ(health_->health, c.healthAfter);
  }
}

TEST_F(SoldierDamage, WhoDealtTheLastHitDecidesHowTheGameHearsOfTheDeath) {
  struct Case {
    const char* name;
    bool shot, explosive;
    std::vector<std::string> events;
  };
  // Of the three, only the gunshot asks CountShotKill, and it does so before the death starts, as
  // the answer can put the death off. The explosive flag decides whether the death is counted as
  // blown up or dead.
  const std::vector<Case> cases = {
      {"the player's gunshot", true, false, {"shot kill Soldier", "dying Soldier", "dead Soldier"}},
      {"the player's rocket", false, true, {"dying Soldier", "blown up Soldier"}},
      {"a grenade or a soldier's bullet", false, false, {"dying Soldier", "dead Soldier"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    game_->events.clear();
    health_->health = 10.0f;
    // A death leaves the script marked dead and disabled, so each case has to undo both before the
    // next hit can count.
    health_->Isdead = false;
    health_->SetEnabled(true);
    neck_->ApplyDamage(10.0f, 0.0f, Vec3::Forward(), c.shot, c.explosive);
    EXPECT_EQ(game_->events, c.events);
    EXPECT_TRUE(health_->Isdead);
    EXPECT_FALSE(health_->Enabled());
  }
}

TEST_F(SoldierDamage, AHitThatLeavesExactlyNothingKills) {
  struct Case {
    float health;
    bool dies;
  };
  // The neck doubles the 10 it takes.
  for (const Case& c : {Case{20.5f, false}, Case{20.0f, true}}) {
    SCOPED_TRACE(c.health);
    game_->events.clear();
    health_->health = c.health;
    health_->Isdead = false;
    health_->SetEnabled(true);
    // The doubled hit takes 20: from 20.5 it leaves 0.5 and the soldier lives, from 20 it leaves 0
    // and the soldier dies.
    neck_->ApplyDamage(10.0f, 0.0f, Vec3::Forward(), false, false);
    EXPECT_EQ(health_->Isdead, c.dies);
    EXPECT_EQ(neck_->HasLivingSoldier(), !c.dies);
    EXPECT_EQ(game_->events.size(), c.dies ? 2u : 0u);
  }
}

TEST_F(SoldierDamage, TheKillThatEndsTheLevelWaitsForTheFinishingShotAndCountsOnce) {
  game_->endsAt = 1;
  // 60 doubled is 120, more than the full 100, yet because this kill ends the level the soldier is
  // only marked as final and stays alive and enabled.
  neck_->ApplyDamage(60.0f, 0.0f, Vec3::Forward(), true, false);
  EXPECT_TRUE(health_->IsFinalChar);
  EXPECT_FALSE(health_->Isdead);
  EXPECT_TRUE(health_->Enabled());
  // Further shots, blasts and rockets at it change nothing.
  neck_->ApplyDamage(60.0f, 0.0f, Vec3::Forward(), true, false);
  neck_->ApplyDamage(60.0f, 0.0f, Vec3::Forward(), false, true);
  EXPECT_EQ(game_->events, std::vector<std::string>{"shot kill Soldier"});
  // The first call carries out the death held back so far; the second finds the soldier dead
  // already and adds no events.
  health_->DeathCheck(false);
  health_->DeathCheck(false);
  EXPECT_EQ(game_->events, (std::vector<std::string>{"shot kill Soldier", "dying Soldier", "dead Soldier"}));
  EXPECT_TRUE(health_->Isdead);
}

TEST_F(SoldierDamage, ADeadSoldierTakesNoMoreDamageAndDiesOnce) {
  health_->DeathCheck(true);
  // Read after the death, since DeathCheck kills without a hit and health need not be 0 by then.
  const float left = health_->health;
  neck_->ApplyDamage(50.0f, 0.0f, Vec3::Forward(), true, false);
  EXPECT_FLOAT_EQ(health_->health, left);
  EXPECT_EQ(game_->events, (std::vector<std::string>{"dying Soldier", "blown up Soldier"}));
  EXPECT_FALSE(neck_->HasLivingSoldier());
}

TEST_F(SoldierDamage, APushMovesOnlyALooseBodyPartAndOnlyAfterTheHit) {
  neck_->ApplyDamage(1.0f, 50.0f, Vec3::Forward(), false, false);
  Step(2);
  EXPECT_EQ(neckBody_->Velocity(), Vec3::Zero());  // a living soldier's parts are held
  EXPECT_EQ(neck_->LastForce(), (Vector3{0, 0, 50}));
  // The death the hit causes frees the ragdoll; the push lands on the next frame.
  neck_->AddForceVector({0, 0, 20});
  // The push above is given while the part is still held, so it must be kept until the next frame,
  // when the part is free to move.
  neckBody_->SetIsKinematic(false);
  Step();
  EXPECT_GT(neckBody_->Velocity().z, 1.0f);
}

TEST_F(SoldierDamage, AHitBoxWithNoSoldierTakesHitsHarmlessly) {
  GameObject* loose = GameObject::Create("Crate");
  auto* box = loose->AddComponent<HitBox>();
  // Both forms of ApplyDamage must cope with Health() being null.
  box->ApplyDamage(10.0f, 5.0f, Vec3::Up(), true, false);
  box->ApplyDamage(10.0f);
  EXPECT_EQ(box->Health(), nullptr);
  EXPECT_FALSE(box->HasLivingSoldier());
  EXPECT_TRUE(game_->events.empty());
}

}  // namespace
