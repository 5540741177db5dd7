/*
 * Checks when a soldier's gun fires, where its bullets go and what it does beside them. Shooter
 * puts an enemy 15 m ahead, and the gun then starts by itself, so the timed cases wait for the
 * first shot or reload before they measure. Shots, rounds and reloads are read from the gun,
 * bullets and grenades from the game's pools. The loops destroy their soldier and step once, so
 * that it is gone before the next case starts.
 */
#include "tests/platform/soldiers/soldierfixture.h"

namespace soldiertest {
namespace {

class GunScriptTest : public SoldierField {
 protected:
  // A soldier facing an enemy 15 m ahead, ready to fire at once.
  Soldier Shooter(const std::function<void(GunScript&)>& configure = {}) {
    Soldier s = MakeSoldier("Shooter", {0, 0, 0}, 2, {1}, [&](Soldier& s) {
      // Calling an empty std::function throws, and the default argument is one.
      if (configure) configure(*s.gun);
    });
    Player({0, 0, 15});
    return s;
  }
};

TEST_F(GunScriptTest, ShotsFollowTheRateTheMagazineAndTheReload) {
  struct Case {
    float rate;
    int clip;
    float reload;
    float seconds;
    int shots;
  };
  const Case cases[] = {
      {2.0f, 30, 1.0f, 5.0f, 10},  // never empties its magazine
      {5.0f, 4, 1.0f, 3.0f, 8},    // 4 in 0.8 s, a 1 s reload, 4 more
      {2.0f, 1, 1.0f, 4.0f, 4},    // a reload after every shot, longer than the gap
  };
  for (const Case& c : cases) {
    Soldier s = Shooter([&](GunScript& g) {
      g.fireRate = c.rate;
      g.bulletsPerClip = c.clip;
      g.reloadTime = c.reload;
    });
    ASSERT_TRUE(StepUntil([&] { return s.gun->ShotsFired() > 0; }, 3.0f));
    // Time runs from the first shot. At 2 shots a second, 5 s holds those at 0, 0.5 and so on to
    // 4.5, ten in all; stopping 0.01 s early keeps out the one due at 5.0.
    StepSeconds(c.seconds - 0.01f);
    EXPECT_EQ(s.gun->ShotsFired(), c.shots) << "rate " << c.rate << " clip " << c.clip;
    Destroy(s.root);
    Step();
  }
}

// A magazine fired whole: exactly its rounds, then the reload, and the next shot only
// once the reload is over, from a full magazine again.
TEST_F(GunScriptTest, AMagazineFiresExactlyItsRoundsThenReloads) {
  for (int clip : {1, 3, 5}) {
    SCOPED_TRACE(clip);
    Soldier s = Shooter([&](GunScript& g) {
      g.fireRate = 10.0f;
      g.bulletsPerClip = clip;
      g.reloadTime = 1.0f;
      g.grenadeInterval = 1000.0f;  // bullets only
    });
    ASSERT_TRUE(StepUntil([&] { return s.gun->IsReloading(); }, 5.0f));
    const double reloadFrom = Time::GameTimeAsDouble();
    EXPECT_EQ(s.gun->ShotsFired(), clip);
    EXPECT_EQ(s.gun->AmmoInClip(), 0);
    ASSERT_TRUE(StepUntil([&] { return s.gun->ShotsFired() > clip; }, 5.0f));
    EXPECT_GE(Time::GameTimeAsDouble() - reloadFrom, 1.0 - 1e-4);
    EXPECT_EQ(s.gun->ShotsFired(), clip + 1);
    EXPECT_EQ(s.gun->AmmoInClip(), clip - 1);
    // With one round to a magazine, the shot just fired has emptied it again, so the next reload
    // is already running.
    EXPECT_EQ(s.gun->IsReloading(), clip == 1);
    Destroy(s.root);
    Step();
  }
}

TEST_F(GunScriptTest, EveryBulletLeavesWithinTheSpreadTowardsTheEnemy) {
  Soldier s = Shooter([](GunScript& g) {
    g.spread = 3.0f;
    g.pelletsPerShot = 5;
  });
  ASSERT_TRUE(StepUntil([&] { return s.gun->ShotsFired() > 0; }, 3.0f));
  int bullets = 0;
  for (auto& h : game_->pools[kBulletPool]) {
    if (!h) continue;
    ++bullets;
    const Vector3 toEnemy = Vec3::Normalize(Vector3{0, 1.0f, 15} - h->GetTransform().Position());
    EXPECT_LE(Vec3::Angle(h->GetTransform().Forward(), toEnemy), 3.0f * 1.5f + 1.0f);
  }
  EXPECT_GE(bullets, 5);
}

TEST_F(GunScriptTest, TheSameSeedFiresTheSameSpread) {
  Soldier s = Shooter([](GunScript& g) { g.spread = 5.0f; });
  ASSERT_TRUE(StepUntil([&] { return s.base->WantsToFire(); }, 3.0f));
  // Keeps the gun from firing by itself. No frame is stepped between the two shots below, so
  // nobody moves and the reseeded random numbers alone decide the spread.
  s.gun->SetEnabled(false);
  std::vector<Quaternion> turns;
  for (int round = 0; round < 2; ++round) {
    Random::InitState(99);
    s.gun->FireOneShot();
    turns.push_back(s.gun->bullet->GetTransform().Rotation());
  }
  EXPECT_EQ(turns[0], turns[1]);
}

TEST_F(GunScriptTest, ASpentPoolSkipsTheBulletsButNotTheFight) {
  Soldier s = Shooter([](GunScript& g) {
    g.fireRate = 20.0f;
    g.bulletsPerClip = 100;
  });
  game_->templates[kBulletPool] = "Slowbullet";
  Templates::Register("Slowbullet", [](GameObject& root) {
    auto* b = root.AddComponent<BulletScript>();
    // Standing still with a 30 s life, these bullets stay out for the length of the test, so ten
    // shots use up the pool and the later ones go without a bullet while still being counted.
    b->speed = 0.0f;
    b->lifeTime = 30.0f;
  });
  ASSERT_TRUE(StepUntil([&] { return s.gun->ShotsFired() >= 12; }, 5.0f));
  EXPECT_EQ(ActiveInPool(kBulletPool), 10);
  EXPECT_EQ(s.gun->bullet.Get(), nullptr);
}

TEST_F(GunScriptTest, TheMuzzleRayHurtsAPlayerStillFalling) {
  Soldier s = MakeSoldier("Shooter", {0, 0, 0}, 2, {1}, [](Soldier& s) { s.gun->Applydamagetoplayer = 0.75f; });
  Player({0, 0, 15}, 1, "Skydiver");
  ASSERT_TRUE(StepUntil([&] { return s.gun->ShotsFired() > 0; }, 3.0f));
  ASSERT_FALSE(game_->playerHits.empty());
  EXPECT_TRUE(game_->playerHits.front().falling);
  // The amount is the gun's own Applydamagetoplayer, not a value set on a bullet.
  EXPECT_FLOAT_EQ(game_->playerHits.front().damage, 0.75f);
  EXPECT_TRUE(log_.Contains("Exists in shooting...."));
}

TEST_F(GunScriptTest, AGrenadeIsTriedWhenTheTimerRunsOutAndTheEnemyIsInReach) {
  struct Case {
    float enemyDistance;
    float chance;
    bool thrown;
  };
  Templates::Register("Testgrenade", [](GameObject& root) { root.AddComponent<Rigidbody>(); });
  game_->templates[kGrenadePool] = "Testgrenade";
  // After the first, each case takes away one condition: 40 m is too far, 4 m is too near, and
  // odds of 0 rule a throw out.
  for (const Case& c : {Case{15.0f, 1.0f, true}, Case{40.0f, 1.0f, false}, Case{4.0f, 1.0f, false},
                        Case{15.0f, 0.0f, false}}) {
    Soldier s = MakeSoldier("Thrower", {0, 0, 0}, 2, {1}, [&](Soldier& s) {
      s.root->AddComponent<GrenadeToss>();
      s.gun->timer = 1.0f;
      s.gun->grenadeChance = c.chance;
    });
    TargetScript* enemy = Player({0, 0, c.enemyDistance});
    StepSeconds(2.0f);
    EXPECT_EQ(ActiveInPool(kGrenadePool) > 0, c.thrown) << c.enemyDistance << " m, odds " << c.chance;
    Destroy(s.root);
    Destroy(&enemy->GetGameObject());
    // Switching a grenade off hands it back, so that the next case's count starts at none.
    for (auto& h : game_->pools[kGrenadePool])
      if (h) h->SetActive(false);
    Step();
  }
}

}  // namespace
}  // namespace soldiertest
