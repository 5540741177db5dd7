/*
 * Fires pooled bullets along set lines and checks what they strike, whom they hurt and how they go
 * back to their pool. Fire takes a bullet from the game's pool, points it and sets its values; the
 * steps that follow move it and settle the hit. The bullet then carries the outcome, whether it
 * hit and which effect it left, while damage is read from the soldier's health or from the player
 * hits the game has recorded.
 */
#include "tests/platform/soldiers/soldierfixture.h"

namespace soldiertest {
namespace {

class BulletScriptTest : public SoldierField {
 protected:
  BulletScript* Fire(const Vector3& from, const Vector3& towards, float speed, bool aiTeam = true) {
    GameObject* o = game_->GetPoolobject(kBulletPool);
    o->GetTransform().SetPositionAndRotation(from, Quat::LookRotation(towards - from));
    auto* b = o->GetComponent<BulletScript>();
    b->speed = speed;
    b->damage = 10.0f;
    b->IsAITeamFired = aiTeam;
    b->Applydamagetoplayer = 2.0f;
    return b;
  }
};

TEST_F(BulletScriptTest, AFastBulletStopsAtAThinWallAndShowsItsMissEffect) {
  Wall({0, 1, 10}, {4, 2, 0.2f});
  Step(2);
  BulletScript* b = Fire({0, 1, 0}, {0, 1, 30}, 2000.0f);  // 40 m a frame
  Step();
  EXPECT_TRUE(b->HasHit());
  ASSERT_TRUE(b->currentMissEffect);
  // The wall's near face is at 10 - 0.1 = 9.9, and the effect sits about 0.01 m in front of it.
  EXPECT_NEAR(b->currentMissEffect->GetTransform().Position().z, 9.89f, 0.02f);
  EXPECT_FALSE(b->GetGameObject().ActiveSelf()) << "back to its pool right after the hit";
  EXPECT_EQ(b->GetTransform().Position(), Vec3::Zero());
}

TEST_F(BulletScriptTest, ASoldiersHitBoxIsHurtOnlyOnceThePlayerHasLanded) {
  struct Case {
    bool landed;
    bool aiTeam;
    float health;
    bool effect;
  };
  // A bullet from outside the AI teams still hurts a hit box with a body, pushing it by its mass.
  for (const Case& c : {Case{true, true, 80.0f, true}, Case{false, true, 100.0f, false},
                        Case{true, false, 80.0f, true}}) {
    Soldier s = MakeSoldier("Target", {0, 0, 10}, 2, {1});
    s.root->GetTransform().SetRotation(Quat::LookRotation({0, 0, -1}));
    Step(2);
    game_->landed = c.landed;
    BulletScript* b = Fire({0, 1.7f, 0}, {0, 1.7f, 10}, 500.0f, c.aiTeam);
    Step(2);
    EXPECT_TRUE(b->HasHit());
    EXPECT_FLOAT_EQ(s.health->health, c.health) << "landed " << c.landed << " ai team " << c.aiTeam;
    EXPECT_EQ(static_cast<bool>(b->currentHitEffect), c.effect);
    // Keeps this case's effect from being taken for the next one's if the pool hands out the same
    // bullet again.
    b->currentHitEffect.Reset();
    Destroy(s.root);
    Step();
  }
}

TEST_F(BulletScriptTest, APlayerHitGoesToTheGame) {
  Player({0, 0, 10});
  Step(2);
  BulletScript* b = Fire({0, 1, 0}, {0, 1, 10}, 300.0f);
  Step(3);
  EXPECT_TRUE(b->HasHit());
  ASSERT_EQ(game_->playerHits.size(), 1u);
  EXPECT_FALSE(game_->playerHits[0].falling);
  // A player is hurt by Applydamagetoplayer, 2, and not by the 10 in damage.
  EXPECT_FLOAT_EQ(game_->playerHits[0].damage, 2.0f);
  EXPECT_FALSE(b->currentMissEffect) << "no miss effect on a player";
}

TEST_F(BulletScriptTest, ItsOwnShooterNeverStopsIt) {
  Soldier s = MakeSoldier("Shooter", {0, 0, 0}, 2, {1});
  Step(2);
  // Starts half a metre behind the shooter, so the path leads through its body.
  BulletScript* b = Fire({0, 1.2f, -0.5f}, {0, 1.2f, 30}, 100.0f);
  b->shooter = s.root;
  Step(3);
  EXPECT_FALSE(b->HasHit());
  EXPECT_FLOAT_EQ(s.health->health, 100.0f);
}

TEST_F(BulletScriptTest, ALifeThatEndsSwitchesTheBulletOff) {
  BulletScript* b = Fire({0, 1, 0}, {0, 1, 10}, 10.0f);
  b->lifeTime = 0.5f;
  b->OnEnable();  // a fresh life of the new length
  StepSeconds(0.4f);
  EXPECT_TRUE(b->GetGameObject().ActiveSelf());
  StepSeconds(0.2f);
  EXPECT_FALSE(b->GetGameObject().ActiveSelf());
  EXPECT_EQ(b->currentHitEffect.Get(), nullptr) << "a plain bullet bursts into nothing";
}

TEST_F(BulletScriptTest, ARocketBurstsOnceNearItsTarget) {
  GameObject* mark = GameObject::Create("Mark");
  mark->GetTransform().SetPosition({5, 1, 20});
  BulletScript* b = Fire({0, 1, 0}, {0, 1, 20}, 30.0f);
  // Straight flight would pass the mark 5 m to the side, so coming within 1.5 m needs the bullet
  // to turn.
  b->target = mark;
  b->detonationDistance = 1.5f;
  ASSERT_TRUE(StepUntil([&] { return !b->GetGameObject().ActiveSelf(); }, 3.0f));
  ASSERT_TRUE(b->currentHitEffect);
  // A frame at 30 m/s covers 0.6 m, which the 0.7 m of slack allows for.
  EXPECT_LE(Vec3::Distance(b->currentHitEffect->GetTransform().Position(), {5, 1, 20}), 1.5f + 0.7f);
  EXPECT_EQ(ActiveInPool(kHitPool), 1);
}

}  // namespace
}  // namespace soldiertest
