// The player's grenades and rockets and their blasts.
#include "combat/projectile.h"
#include "tests/combat/weaponfixture.h"

using namespace engine;

namespace combattest {

// Adds ways to set off grenades and rockets to the weapon scene. Grenades, rockets and blasts come
// from the game's own pools, so an object may be on its second life, and several tests check that
// nothing is left over from the first.
class Explosives : public WeaponFixture {
 protected:
  // The pools belong to the scene, so StartCombat has to come first.
  GameObject* TakeFrom(int pool) { return pools_->GetPoolobject(pool); }
  // A rocket fired from `at` along `dir` by a launcher barrel of its own.
  GameObject* FireRocket(const Vector3& at, const Vector3& dir) {
    // The barrel is made once and used again. It belongs to the scene it was made in, so after
    // another StartCombat barrel_ has to be set to null before the next shot.
    if (!barrel_) {
      GameObject* o = GameObject::Create("Barrel");
      barrel_ = o->AddComponent<Projectile>();
    }
    barrel_->GetTransform().SetPositionAndRotation(at, Quat::LookRotation(dir));
    // rocketInstance is read only after a shot that worked; a refused shot gives null.
    if (!barrel_->FireNow()) return nullptr;
    return &barrel_->rocketInstance->GetGameObject();
  }
  // A grenade blast taken from its pool at `at`, as a grenade's fuse does.
  void GrenadeBlastAt(const Vector3& at) {
    GameObject* blast = TakeFrom(Poolindex::Grenadeexplosion);
    // An ASSERT in a helper ends the helper and not the test, but it still marks the test as
    // failed.
    ASSERT_NE(blast, nullptr);
    blast->GetTransform().SetPosition(at);
    // The blast does its harm in the frames after it was taken, so it has to be in place before
    // the step.
    Step(2);
  }
  // A rocket's explosion at `at`, as its fuse does.
  void RocketExplosionAt(const Vector3& at) {
    GameObject* rocket = TakeFrom(Poolindex::Playerrocket);
    ASSERT_NE(rocket, nullptr);
    rocket->GetTransform().SetPosition(at);
    // Works within the call, so callers can read the damage without a step.
    rocket->GetComponent<ProjectileDestoy>()->Explode();
  }

  Projectile* barrel_ = nullptr;
};

TEST_F(Explosives, AGrenadeGoesOffByItsFuseOnlyEvenAgainstAWall) {
  // The near face of the wall is at z = 2.75, in the way of the throw.
  StartCombat([] { Wall({0, 1, 3}, {6, 4, 0.5f}); });
  GameObject* grenade = TakeFrom(Poolindex::Playergrenade);
  grenade->GetTransform().SetPosition({0, 1, 0});
  grenade->GetComponent<Rigidbody>()->AddForce({0, 0, 15}, ForceMode::Impulse);
  // 2.9 s and then 3.1 s lie on either side of a fuse of three seconds.
  StepSeconds(2.9);
  EXPECT_TRUE(grenade->ActiveSelf());  // it struck the wall long ago
  const Vector3 lying = grenade->GetTransform().Position();
  EXPECT_LT(lying.z, 3.0f);
  StepSeconds(0.2);
  EXPECT_FALSE(grenade->ActiveSelf());
  const auto& blasts = pools_->Allbulletobjects[Poolindex::Grenadeexplosion].Objectpool;
  ASSERT_EQ(blasts.size(), 1u);
  EXPECT_LT(Vec3::Distance(blasts.front()->GetTransform().Position(), lying), 0.5f);
  // A pooled body keeps its state, so its speed has to be cleared or the next throw would start
  // with it.
  EXPECT_EQ(grenade->GetComponent<Rigidbody>()->Velocity(), Vec3::Zero());
}

TEST_F(Explosives, AGrenadeTakenAgainGetsItsWholeFuse) {
  StartCombat();
  GameObject* grenade = TakeFrom(Poolindex::Playergrenade);
  StepSeconds(3.1);
  ASSERT_FALSE(grenade->ActiveSelf());
  // The pool grows to ten grenades and then starts over, so after nine more the next one is the
  // first again.
  for (int i = 0; i < 9; ++i) TakeFrom(Poolindex::Playergrenade);
  ASSERT_EQ(TakeFrom(Poolindex::Playergrenade), grenade);
  // Any part of the old fuse that still ran would set it off before this.
  StepSeconds(2.9);
  EXPECT_TRUE(grenade->ActiveSelf());
  StepSeconds(0.2);
  EXPECT_FALSE(grenade->ActiveSelf());
}

TEST_F(Explosives, TheThrowerThrowsOneGrenadeFromThePoolAlongItsStartPointAndPutsItselfAway) {
  StartCombat([this] { MakePlayer(); });
  Step();
  player_->Thrownow();
  GameObject* thrower = &thrower_->GetGameObject();
  const auto& grenades = pools_->Allbulletobjects[Poolindex::Playergrenade].Objectpool;
  ASSERT_EQ(grenades.size(), 1u);
  // The impulse turns into velocity in the physics step, so one frame has to pass.
  Step();
  EXPECT_GT(grenades.front()->GetComponent<Rigidbody>()->Velocity().z, 10.0f);
  EXPECT_TRUE(log_.Contains("No of times in grenade now..."));
  // The thrower is still on 0.12 s after the throw and off at 0.22 s.
  StepSeconds(0.1);
  EXPECT_TRUE(thrower->ActiveSelf());
  StepSeconds(0.1);
  EXPECT_FALSE(thrower->ActiveSelf());
}

TEST_F(Explosives, BlastsReachAsFarAsTheirRadiusAndTheirDamageDoesNotFallOff) {
  struct Case {
    const char* name;
    bool rocket;
    float neckDistance;  // from the blast to the soldier's neck hit box
    float damage;        // to the soldier, through the neck's multiplier of 2
  };
  // A grenade does 30 and a rocket 100, doubled by the neck. The distances lie around a reach of
  // 10 and of 15, and the damage is the same at 1.0 as just inside the edge.
  const Case cases[] = {{"grenade, close", false, 1.0f, 60.0f},     {"grenade, just inside", false, 9.8f, 60.0f},
                        {"grenade, just outside", false, 10.3f, 0.0f}, {"rocket, close", true, 1.0f, 200.0f},
                        {"rocket, just inside", true, 14.8f, 200.0f}, {"rocket, just outside", true, 15.3f, 0.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Target t;
    // 1000 health outlasts any of these blasts, so the whole damage can be read off.
    StartCombat([&] { t = MakeTarget("Soldier", {c.neckDistance, 0, 0}, 1000.0f); });
    // At the height of the neck, so the distance along x is the whole distance.
    const Vector3 at{0, kNeckHeight, 0};
    if (c.rocket) RocketExplosionAt(at);
    else GrenadeBlastAt(at);
    EXPECT_NEAR(1000.0f - t.health->health, c.damage, 1e-3f);
  }
}

TEST_F(Explosives, ThePlayerIsHurtOnlyStrictlyWithinElevenOfEitherBlast) {
  struct Case {
    const char* name;
    bool rocket;
    float distance;
    float hitpoints;
  };
  // Either blast takes 30 from the player, and a distance of exactly 11 is already outside.
  const Case cases[] = {{"grenade at 10.9", false, 10.9f, 70.0f}, {"grenade at 11", false, 11.0f, 100.0f},
                        {"rocket at 10.9", true, 10.9f, 70.0f},   {"rocket at 11", true, 11.0f, 100.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StartCombat([this] { MakePlayer(); });
    Step();
    const Vector3 at = player_->GetTransform().Position() + Vector3{c.distance, 0, 0};
    if (c.rocket) RocketExplosionAt(at);
    else GrenadeBlastAt(at);
    EXPECT_FLOAT_EQ(player_->hitpoints, c.hitpoints);
  }
}

TEST_F(Explosives, APlayerStillUpInTheHelicopterIsOutOfReach) {
  StartCombat([this] { MakePlayer(); });
  // The player waits switched off while in the helicopter, so a blast at its very position must
  // not hurt it.
  player_->GetGameObject().SetActive(false);
  GrenadeBlastAt(player_->GetTransform().Position());
  EXPECT_FLOAT_EQ(player_->hitpoints, 100.0f);
}

TEST_F(Explosives, DuringTheLastKillBulletBlastsSparePlayerButNotSoldiers) {
  Target t;
  StartCombat([&] {
    MakePlayer();
    t = MakeTarget("Soldier", {3, 0, 0}, 1000.0f);
  });
  Step();
  player_->Finalbulletnow = true;
  GrenadeBlastAt({0, 1, 0});
  EXPECT_FLOAT_EQ(player_->hitpoints, 100.0f);
  EXPECT_FLOAT_EQ(t.health->health, 1000.0f - 60.0f);
}

TEST_F(Explosives, ANeckThatCountedItsHeadshotStillTakesBlasts) {
  Target t;
  StartCombat([&] { t = MakeTarget("Soldier", {2, 0, 0}, 1000.0f); });
  // Stands 6 in front of the soldier at the height of the neck, so the shot goes straight into
  // that hit box.
  raycastfire* barrel = Barrel({2, kNeckHeight, -6}, Vec3::Forward());
  Step();
  barrel->fire();
  ASSERT_EQ(t.neck->GetGameObject().Name(), "NeckHeadshot");
  // Read after the shot, so that the difference is the blast's alone, and the renamed hit box must
  // still pass on the full 60.
  const float before = t.health->health;
  GrenadeBlastAt({0, 1, 0});
  EXPECT_FLOAT_EQ(before - t.health->health, 60.0f);
}

TEST_F(Explosives, ABlastHurtsEachSoldierOnceAndSkipsTheDead) {
  Target alive, dead;
  StartCombat([&] {
    alive = MakeTarget("Alive", {2, 0, 0}, 1000.0f);
    dead = MakeTarget("Dead", {-2, 0, 0}, 1000.0f);
  });
  dead.health->DeathCheck(false);
  // The death above may have written to the log too; the count below is meant for the blast alone.
  log_.Clear();
  GrenadeBlastAt({0, 1, 0});
  EXPECT_EQ(log_.Count("No of times..."), 1);
  // The chest lies in reach as well: counting both hit boxes would cost 90 instead of 60.
  EXPECT_FLOAT_EQ(alive.health->health, 1000.0f - 60.0f);
}

TEST_F(Explosives, AGrenadeKillCountsADeathButNoKill) {
  Target t;
  // 50 health is less than the 60 a grenade takes through the neck.
  StartCombat([&] { t = MakeTarget("Soldier", {2, 0, 0}, 50.0f); });
  GrenadeBlastAt({0, 1, 0});
  ASSERT_TRUE(t.health->Isdead);
  EXPECT_EQ(UIcontrol::Noofenemiesdead, 1);
  EXPECT_EQ(UIcontrol::Noofenemieskilled, 0);
}

TEST_F(Explosives, ARocketThatMeetsNothingGoesOffByItsFuseInEveryLife) {
  StartCombat();
  // Fired upwards from a height of 50, so nothing stops it within its two seconds.
  GameObject* first = FireRocket({0, 50, 0}, Vec3::Up());
  ASSERT_NE(first, nullptr);
  StepSeconds(1.9);
  EXPECT_TRUE(first->ActiveSelf());
  StepSeconds(0.2);
  EXPECT_FALSE(first->ActiveSelf());
  // With the first shot these make eleven from a pool of ten, so the last one reuses a rocket,
  // whose fuse must run anew.
  for (int life = 2; life <= 11; ++life) {
    SCOPED_TRACE(life);
    GameObject* r = FireRocket({0, 50, 0}, Vec3::Up());
    ASSERT_NE(r, nullptr);
    StepSeconds(2.1);
    EXPECT_FALSE(r->ActiveSelf());
  }
  EXPECT_EQ(pools_->Allbulletobjects[Poolindex::Playerrocket].Objectpool.size(), 10u);
}

TEST_F(Explosives, ARocketThatTouchesTheGroundGoesOffAtOnceAndOnlyOnce) {
  StartCombat();
  GameObject* rocket = FireRocket({0, 2, 0}, Vec3::Down());
  ASSERT_NE(rocket, nullptr);
  // The limit of one second is shorter than the fuse, so going off in time must be the work of the
  // contact.
  ASSERT_TRUE(StepUntil([&] { return !rocket->ActiveSelf(); }, 1.0));
  EXPECT_LT(Now(), 1.0);
  const auto& blasts = pools_->Allbulletobjects[Poolindex::Rocketexplosion].Objectpool;
  ASSERT_EQ(blasts.size(), 1u);
  EXPECT_TRUE(blasts.front()->ActiveSelf());
  StepSeconds(2.5);  // past its fuse
  // blasts refers to the pool's own list, so a second explosion from a fuse left running would
  // show here.
  EXPECT_EQ(blasts.size(), 1u);
}

TEST_F(Explosives, ARocketOnASoldiersHitBoxHurtsItDirectlyAndByItsBlastAndCountsTheKill) {
  Target t;
  StartCombat([&] { t = MakeTarget("Soldier", {0, 0, 6}, 1000.0f); });
  GameObject* rocket = FireRocket({0, kChestHeight, 0}, Vec3::Forward());
  ASSERT_TRUE(StepUntil([&] { return !rocket->ActiveSelf(); }, 1.0));
  // The blast through the neck (100 x 2) and the strike on the chest (100 x 1).
  EXPECT_FLOAT_EQ(1000.0f - t.health->health, 300.0f);

  Target weak;
  // 150 health is less than the 200 of the blast through the neck, so the soldier is dead before
  // the direct strike could count a second kill.
  StartCombat([&] { weak = MakeTarget("Weak", {0, 0, 6}, 150.0f); });
  // The old barrel went with the old scene; a new one is made at the next shot.
  barrel_ = nullptr;
  rocket = FireRocket({0, kChestHeight, 0}, Vec3::Forward());
  ASSERT_TRUE(StepUntil([&] { return weak.health->Isdead; }, 1.0));
  EXPECT_EQ(UIcontrol::Noofenemieskilled, 1);  // counted once, by its death
  EXPECT_EQ(UIcontrol::Noofenemiesdead, 1);
  EXPECT_EQ(log_.Count(" KILLED C"), 1);  // the blast's kill
}

TEST_F(Explosives, ARocketOnAParatrooperTellsItsRoot) {
  HealthProbe* probe = nullptr;
  StartCombat([&] {
    GameObject* root = GameObject::Create("Paratrooper");
    probe = root->AddComponent<HealthProbe>();
    GameObject* part = GameObject::Create("Spine", &root->GetTransform());
    // Tag and collider are on the child while the probe is on the root, so the damage has to
    // travel up to be recorded.
    part->SetTag("AIhitbox");
    part->GetTransform().SetPosition({0, 1, 6});
    part->AddComponent<BoxCollider>()->SetSize({1, 1, 1});
  });
  GameObject* rocket = FireRocket({0, 1, 0}, Vec3::Forward());
  ASSERT_TRUE(StepUntil([&] { return !rocket->ActiveSelf(); }, 1.0));
  ASSERT_EQ(probe->damages.size(), 1u);
  EXPECT_EQ(probe->damages.front(), 100);
}

// No pool manager in the scene: the rocket's own blast, off since its last time, goes
// off again where the rocket does.
TEST_F(Explosives, WithoutAPoolManagerARocketSwitchesItsOwnBlastOnWhereItGoesOff) {
  StartCombat();
  Destroy(&pools_->GetGameObject());
  // The destroyed manager is gone after this frame, and the static handle to it then reads as
  // empty.
  Step();
  ASSERT_FALSE(Poolmanager::Obj);
  GameObject* blast = Templates::Instantiate("Testrocketblast");
  // Off beforehand, as after an earlier explosion, so the rocket has to switch it on again.
  blast->SetActive(false);
  GameObject* rocket = Templates::Instantiate("Testrocket");
  rocket->GetTransform().SetPosition({5, 50, 5});
  rocket->GetComponent<ProjectileDestoy>()->Explosionobj = blast;
  StepSeconds(2.1);
  EXPECT_FALSE(rocket->ActiveSelf());
  EXPECT_TRUE(blast->ActiveSelf());
  EXPECT_EQ(blast->GetTransform().Position(), rocket->GetTransform().Position());
}

TEST_F(Explosives, WithAllTenRocketsInFlightTheBarrelFiresNothing) {
  StartCombat();
  // All ten are fired in the same frame, one unit apart, so none has gone off when the eleventh is
  // asked for.
  for (int i = 0; i < 10; ++i) ASSERT_NE(FireRocket({float(i), 50, 0}, Vec3::Up()), nullptr);
  EXPECT_EQ(FireRocket({0, 50, 0}, Vec3::Up()), nullptr);
  // By now the fuses have run out and the rockets are back in the pool.
  StepSeconds(2.1);
  EXPECT_NE(FireRocket({0, 50, 0}, Vec3::Up()), nullptr);
}

}  // namespace combattest
