// The player's hitscan: what each ray does to what it meets.
#include "tests/combat/weaponfixture.h"

using namespace engine;

namespace combattest {

// The tests build a level, aim a barrel along +z and read what fire() left behind: health, the
// headshot count, the effect pools and the log. StartCombat can be called again within one test to
// give each case a fresh soldier.
class Hitscan : public WeaponFixture {
 protected:
  static constexpr float kBarrelZ = -6.0f;

  // The wall is 1 m thick around z = 12, so its near face is at 11.5, and it reaches from the
  // ground to 10 m. A shot at 4 m passes over the soldier into it; one at 12 m clears both.
  void SetUpTarget(float health = 100.0f) {
    StartCombat([this, health] {
      target_ = MakeTarget("Soldier", {0, 0, 0}, health);
      Wall({0, 5, 12}, {40, 10, 1});
    });
  }
  // A barrel level with `height`, 6 m in front of the target, looking at it.
  raycastfire* AimAt(float height, int damage = 10) {
    raycastfire* b = Barrel({0, height, kBarrelZ}, Vec3::Forward(), damage);
    Step();  // its first frame fills its effect pools
    return b;
  }
  int Active(const std::vector<Handle<GameObject>>& pool) const {
    int n = 0;
    for (const auto& h : pool) n += h && h->ActiveSelf() ? 1 : 0;
    return n;
  }
  // Blood is found by object name among all live objects; one already marked for destruction does
  // not count.
  static int Bloods() {
    int n = 0;
    for (const auto& o : Engine::Current().Objects()) n += o->Name() == "Testblood" && !o->IsDestroying() ? 1 : 0;
    return n;
  }

  Target target_;
};

TEST_F(Hitscan, EachRayActsOnWhatItMeets) {
  struct Case {
    const char* name;
    float height;       // of the barrel; 12 m up it meets nothing
    float healthAfter;  // 100 to start, damage 10 per ray
    int headshots;
    int holes;          // bullet holes shown
    bool records;       // the last-kill bullet learns where the soldier stands
  };
  // With 10 damage per ray, the chest takes 10 * 2 = 20 and leaves 80, while the neck takes 10 * 2
  // * 2 = 40 and leaves 60.
  const Case cases[] = {
      {"a head takes no damage", kHeadHeight, 100.0f, 0, 0, false},
      {"a chest hit box takes twice the damage", kChestHeight, 80.0f, 0, 0, true},
      {"a neck hit box takes it twice over and counts a headshot", kNeckHeight, 60.0f, 1, 0, true},
      {"a wall shows a bullet hole", 4.0f, 100.0f, 0, 1, false},
      {"nothing is hit", 12.0f, 100.0f, 0, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUpTarget();
    // The counter is static and would otherwise carry over from the case before.
    UIcontrol::Noofheadshots = 0;
    // A place where no soldier stands. The target is at the origin, so the position reads zero
    // afterwards only if the shot recorded it.
    Finalbullet::Finalcharacterpos = {9, 9, 9};
    raycastfire* barrel = AimAt(c.height);
    barrel->fire();
    EXPECT_FLOAT_EQ(target_.health->health, c.healthAfter);
    EXPECT_EQ(UIcontrol::Noofheadshots, c.headshots);
    EXPECT_EQ(Active(barrel->Allbulletshots), c.holes);
    EXPECT_EQ(Active(barrel->Allbulletimpactparticle), c.holes);
    EXPECT_EQ(Finalbullet::Finalcharacterpos == Vec3::Zero(), c.records);
    EXPECT_EQ(hud_->Headshotobj->ActiveSelf(), c.headshots > 0);
  }
}

TEST_F(Hitscan, ABulletHoleLiesOnTheWallFacingTheShot) {
  SetUpTarget();
  raycastfire* barrel = AimAt(4.0f);
  barrel->fire();
  GameObject* hole = barrel->Allbulletshots.front().Get();
  ASSERT_TRUE(hole->ActiveSelf());
  // The wall's near face: 12 less half its thickness of 1.
  EXPECT_NEAR(hole->GetTransform().Position().z, 11.5f, 1e-3f);
  // The hole's up axis is the wall's normal, here pointing back along -z to the shooter.
  const Vector3 up = hole->GetTransform().Up();
  EXPECT_NEAR(up.z, -1.0f, 1e-3f);
}

// A head bleeds although it takes no damage, so blood must not be tied to lost health.
TEST_F(Hitscan, BodyHitsAndHeadsBleed) {
  struct Case {
    const char* name;
    float height;
    bool bleeds;
  };
  const Case cases[] = {{"head", kHeadHeight, true}, {"chest", kChestHeight, true}, {"wall", 4.0f, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUpTarget();
    AimAt(c.height)->fire();
    EXPECT_EQ(Bloods(), c.bleeds ? 1 : 0);
  }
}

TEST_F(Hitscan, AShotOfThreeRaysHitsThreeTimesAtTheSamePoint) {
  SetUpTarget(1000.0f);
  raycastfire* barrel = AimAt(kChestHeight);
  barrel->projectilecount = 3;
  barrel->fire();
  // Three rays at 10, doubled by the chest, take 60 and leave 940. The large starting health keeps
  // the soldier alive through them all.
  EXPECT_FLOAT_EQ(target_.health->health, 1000.0f - 3 * 2 * 10.0f);
}

TEST_F(Hitscan, ANeckCountsItsHeadshotOnce) {
  SetUpTarget(1000.0f);
  raycastfire* barrel = AimAt(kNeckHeight);
  barrel->projectilecount = 2;
  barrel->fire();
  barrel->fire();
  EXPECT_EQ(UIcontrol::Noofheadshots, 1);
  EXPECT_EQ(target_.neck->GetGameObject().Name(), "NeckHeadshot");
  // Two shots of two rays make 4 rays at 40 each, so 160 is lost and 840 remains.
  EXPECT_FLOAT_EQ(target_.health->health, 1000.0f - 4 * 2 * 2 * 10.0f);  // still hurt by every ray
}

TEST_F(Hitscan, TheNeckOfADeadSoldierCountsNoHeadshot) {
  // With 10 health, the chest shot's 20 damage is enough to kill.
  SetUpTarget(10.0f);
  raycastfire* chest = AimAt(kChestHeight);
  chest->fire();
  ASSERT_TRUE(target_.health->Isdead);
  raycastfire* neck = AimAt(kNeckHeight);
  neck->fire();
  EXPECT_EQ(UIcontrol::Noofheadshots, 0);
}

TEST_F(Hitscan, WithTheLauncherInHandTheRaysPassSoldiersBy) {
  SetUpTarget();
  raycastfire* barrel = AimAt(kChestHeight);
  barrel->CheckIsLauncher = true;
  barrel->fire();
  EXPECT_FLOAT_EQ(target_.health->health, 100.0f);
  // The wall stands behind the soldier at this height too, yet it gets no hole: in this mode the
  // ray leaves no mark at all.
  EXPECT_EQ(Active(barrel->Allbulletshots), 0);
}

TEST_F(Hitscan, TheEleventhBulletHoleWhileTenShowIsNotDrawn) {
  SetUpTarget();
  raycastfire* barrel = AimAt(4.0f);
  for (int i = 0; i < 11; ++i) barrel->fire();
  EXPECT_EQ(Active(barrel->Allbulletshots), 10);
  // A null result means that all ten are showing, so callers have to check for it.
  EXPECT_EQ(barrel->Poolimpactobjs(), nullptr);
  // Hiding one hole frees its slot. The count drops to 9 and the next shot brings it back to 10.
  barrel->Allbulletshots[4]->SetActive(false);
  barrel->fire();
  EXPECT_EQ(Active(barrel->Allbulletshots), 10);
}

// Paratroopers are told apart by the AIhitbox tag and other players by layer 9 or 10. The probe
// sits on the root above the collider, so the message has to travel up from the part that was hit.
TEST_F(Hitscan, ParatroopersAndOtherPlayersAreToldTheirDamage) {
  struct Case {
    const char* name;
    const char* tag;
    int layer;
    bool onRoot;  // the probe sits on the root, the collider on a child named as below
    const char* collider;
    int headshots;
  };
  const Case cases[] = {{"a paratrooper's body", "AIhitbox", 0, true, "Spine", 0},
                        {"a paratrooper's neck", "AIhitbox", 0, true, "NeckHead", 1},
                        {"another player's copy", "Untagged", 9, true, "Body", 0},
                        {"another player's copy on layer 10", "Untagged", 10, true, "Body", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HealthProbe* probe = nullptr;
    StartCombat([&] {
      GameObject* root = GameObject::Create("Flyer");
      probe = root->AddComponent<HealthProbe>();
      GameObject* part = GameObject::Create(c.collider, &root->GetTransform());
      part->SetTag(c.tag);
      part->SetLayer(c.layer);
      part->GetTransform().SetPosition({0, 1, 0});
      part->AddComponent<BoxCollider>()->SetSize({1, 1, 1});
    });
    UIcontrol::Noofheadshots = 0;
    raycastfire* barrel = AimAt(1.0f, 7);
    barrel->fire();
    ASSERT_EQ(probe->damages.size(), 1u);
    // The barrel's plain 7 arrives even for a neck; the doubling seen on soldiers is not applied
    // to this message.
    EXPECT_EQ(probe->damages.front(), 7);
    EXPECT_EQ(UIcontrol::Noofheadshots, c.headshots);
    EXPECT_EQ(Active(barrel->Allbulletshots), 0);
  }
}

TEST_F(Hitscan, AHeadIsToldOfTheShotUpwards) {
  HealthProbe* probe = nullptr;
  StartCombat([&] {
    target_ = MakeTarget("Soldier", {0, 0, 0});
    probe = target_.root->AddComponent<HealthProbe>();
  });
  raycastfire* barrel = AimAt(kHeadHeight);
  barrel->fire();
  EXPECT_EQ(probe->headshotMessages, 1);
  EXPECT_TRUE(log_.Contains("Soldierhead :::: Head"));
}

TEST_F(Hitscan, TheShootingStateOutlastsTheLastShotByOneAndAHalfSeconds) {
  SetUpTarget();
  // Aimed at nothing, because the shooting state follows the firing and not the hits.
  raycastfire* barrel = AimAt(12.0f);
  playercontroller::Isshootingstopped = true;
  for (int shot = 0; shot < 3; ++shot) {
    barrel->fire();
    // Fifty frames of 0.02 s make one second, less than the 1.5 s hold, so each new shot arrives
    // before the state can lapse.
    for (int f = 0; f < 50; ++f) {  // a shot every second: no gap
      Step();
      ASSERT_TRUE(raycastfire::IsShooting) << "shot " << shot << " frame " << f;
    }
  }
  // The loop ran one more second after the final shot, so that second is taken off to get the
  // moment it was fired.
  const double last = Now() - 1.0;
  ASSERT_TRUE(StepUntil([] { return !raycastfire::IsShooting; }, 2.0));
  EXPECT_NEAR(Now() - last, 1.5, 2 * kDt);
  EXPECT_FALSE(playercontroller::Isshootingstopped);
}

TEST_F(Hitscan, TheFirstFrameTakesTheSelectedGunsDamageOrOneOnline) {
  struct Case {
    const char* name;
    bool online;
    bool player;
    int damage;
  };
  const Case cases[] = {{"solo with a player", false, true, 33},
                        {"solo without one", false, false, 10},
                        {"online without a player", true, false, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Set before the level is built, since the barrel picks its damage in its first frame. It is
    // static, so it is put back at the end of each case.
    Menupage::IsMultiplayer = c.online;
    StartCombat([&] {
      if (c.player) MakePlayer(33);
    });
    // The player's own barrel takes the gun's 33. A barrel without a player keeps its 10 in solo
    // play and drops to 1 online.
    raycastfire* barrel = c.player ? hitscan_ : Barrel({0, 1, 0}, Vec3::Forward());
    Step();
    EXPECT_EQ(barrel->Damagevalue, c.damage);
    EXPECT_EQ(barrel->Allbulletshots.size(), 10u);
    EXPECT_EQ(barrel->Allbulletimpactparticle.size(), 10u);
    Menupage::IsMultiplayer = false;
  }
}

}  // namespace combattest
