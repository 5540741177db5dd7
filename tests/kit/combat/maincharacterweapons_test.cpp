#include <functional>

#include "armoryfixture.h"
#include "kit/combat/mainhud.h"
#include "platform/core/core.h"

using QVX::Armory::GenericWeapon;
using QVX::Armory::MainCharacter;

namespace {

int ActiveCount(const std::vector<engine::Handle<engine::GameObject>>& pool) {
  int n = 0;
  for (const auto& o : pool) n += (o && o->ActiveSelf()) ? 1 : 0;
  return n;
}

}  // namespace

TEST_F(ArmoryTest, WeaponsArePutUnderTheirHoldersAndPoolsAreFilled) {
  MainCharacter* hero = MakeArmedHero({{"Pistol", WeaponType::basicGun},
                                       {"Pump", WeaponType::shotgun},
                                       {"AK", WeaponType::rifle},
                                       {"Minigun", WeaponType::machinegun},
                                       {"RPG", WeaponType::bazooka},
                                       {"Launcher", WeaponType::grenadeLauncher}});
  const char* holders[] = {"WeaponBase_BasicGun", "WeaponBase_ShotGun", "RifleType_Container",
                           "MachineGunType_Container", "BazookaType_Container", "RifleType_Container"};
  ASSERT_EQ(hero->weaponList.size(), 6u);
  for (size_t i = 0; i < 6; ++i) {
    GenericWeapon* w = hero->weaponList[i].Get();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->GetTransform().Parent()->GetGameObject().Name(), holders[i]) << w->weaponName;
    EXPECT_EQ(w->GetGameObject().ActiveSelf(), i == 0) << "only the selected weapon shows";
  }
  EXPECT_EQ(hero->phyBulletList.size(), 40u);
  EXPECT_EQ(hero->phyGrenadeList.size(), 9u);
  EXPECT_EQ(hero->misilList.size(), 4u);
  EXPECT_EQ(ActiveCount(hero->phyBulletList) + ActiveCount(hero->phyGrenadeList) + ActiveCount(hero->misilList), 0);
  EXPECT_EQ(hero->phyBulletList[0]->GetTransform().Parent()->GetGameObject().Name(), "_PHY_BULLETS");
  EXPECT_EQ(hero->misilList[0]->GetTransform().Parent()->GetGameObject().Name(), "_MISILS");
}

TEST_F(ArmoryTest, ReloadTable) {
  MakeHud();
  struct Case {
    std::function<void(MainCharacter&)> reload;
    const char* message;
    WeaponType refilled;  // noWeapon: every weapon
  };
  const Case cases[] = {
      {&MainCharacter::ReloadAllWeapons, "ALL WEAPONS REALOADED!", WeaponType::noWeapon},
      {&MainCharacter::ReloadAKTypeWeapons, "RIFLE TYPE REALOADED!", WeaponType::rifle},
      {&MainCharacter::ReloadGrenadeLauncherTypeWeapons, "GRENADE LAUNCHER TYPE REALOADED!",
       WeaponType::grenadeLauncher},
      {&MainCharacter::ReloadBasicGunTypeWeapons, "BASIC GUN TYPE REALOADED!", WeaponType::basicGun},
      {&MainCharacter::ReloadShotGunTypeWeapons, "SHOTGUN TYPE REALOADED!", WeaponType::shotgun},
      {&MainCharacter::ReloadMachineGunTypeWeapons, "MACHINEGUN TYPE REALOADED!", WeaponType::machinegun},
      {&MainCharacter::ReloadBazookaTypeWeapons, "BAZOOKA TYPE REALOADED!", WeaponType::bazooka},
  };
  MainCharacter* hero = MakeArmedHero({{"Pistol", WeaponType::basicGun},
                                       {"Pump", WeaponType::shotgun},
                                       {"Pump2", WeaponType::shotgun},
                                       {"AK", WeaponType::rifle},
                                       {"Minigun", WeaponType::machinegun},
                                       {"RPG", WeaponType::bazooka},
                                       {"Launcher", WeaponType::grenadeLauncher}});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    for (auto& w : hero->weaponList) w->ActualBullets = 3;
    c.reload(*hero);
    EXPECT_TRUE(log_.Contains(std::string("HUD: ") + c.message));
    for (auto& w : hero->weaponList) {
      const bool refilled = c.refilled == WeaponType::noWeapon || w->weaponType == c.refilled;
      EXPECT_EQ(w->ActualBullets, refilled ? w->MaxBullets : 3) << w->weaponName;
    }
  }
}

TEST_F(ArmoryTest, ANewMisilAddsOneCartridgeToEachBazookaUpToItsMagazine) {
  MakeHud();
  MainCharacter* hero = MakeArmedHero({{"RPG", WeaponType::bazooka, 3},
                                       {"RPG2", WeaponType::bazooka, 3},
                                       {"AK", WeaponType::rifle, 30}});
  hero->weaponList[0]->ActualBullets = 1;
  hero->weaponList[2]->ActualBullets = 1;
  hero->AddANewMisilToBazookaTypeWeapons();
  EXPECT_EQ(hero->weaponList[0]->ActualBullets, 2);
  EXPECT_EQ(hero->weaponList[1]->ActualBullets, 3) << "a full magazine stays full";
  EXPECT_EQ(hero->weaponList[2]->ActualBullets, 1);
  EXPECT_TRUE(log_.Contains("HUD: NEW MISIL REALOADED!"));
}

TEST_F(ArmoryTest, OnlyReloadingEverythingRaisesAnEmptyWeaponAgain) {
  MakeHud();
  for (bool all : {true, false}) {
    SCOPED_TRACE(all ? "all weapons" : "rifles only");
    MainCharacter* hero = MakeArmedHero({{"AK", WeaponType::rifle}}, false, all ? "HeroA" : "HeroB");
    hero->weaponList[0]->ActualBullets = 0;
    hero->weaponState = WeaponState::leaveWeapon;
    if (all)
      hero->ReloadAllWeapons();
    else
      hero->ReloadAKTypeWeapons();
    EXPECT_EQ(hero->weaponState, all ? WeaponState::takeWeapon : WeaponState::leaveWeapon);
    engine::Destroy(&hero->GetGameObject());
    Frames(1);
  }
}

TEST_F(ArmoryTest, TheWheelStepsThroughTheWeaponsAndWrapsBothWays) {
  MakeHud();
  MainCharacter* hero = MakeArmedHero({{"Pistol", WeaponType::basicGun},
                                       {"AK", WeaponType::rifle},
                                       {"RPG", WeaponType::bazooka}});
  struct Step {
    float wheel;
    int selected;
    const char* message;
  };
  const Step steps[] = {{-1.0f, 2, "HUD: RPG SELECTED!"},
                        {1.0f, 0, "HUD: Pistol SELECTED!"},
                        {1.0f, 1, "HUD: AK SELECTED!"}};
  for (const Step& s : steps) {
    Device().AddScroll({0.0f, s.wheel});
    Frames(1);
    EXPECT_EQ(hero->GetSelectedWeapon(), s.selected);
    EXPECT_TRUE(log_.Contains(s.message)) << s.message;
  }
  hero->selectedWeapon = 7;  // out of the list: the wheel starts from a weapon that exists
  Device().AddScroll({0.0f, 1.0f});
  Frames(1);
  EXPECT_EQ(hero->GetSelectedWeapon(), 0);
}

TEST_F(ArmoryTest, AnEmptyWeaponChangesToTheNextLoadedOneWhenFiring) {
  MakeHud();
  struct Case {
    std::vector<int> bullets;
    int selectedAfter;
  };
  const Case cases[] = {{{0, 0, 5}, 2}, {{0, 4, 5}, 1}, {{0, 0, 0}, 0}};
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(n);
    std::vector<WeaponSpec> specs;
    for (size_t i = 0; i < c.bullets.size(); ++i)
      specs.push_back({"Gun" + std::to_string(i), WeaponType::rifle});
    MainCharacter* hero = MakeArmedHero(specs, false, "Hero" + std::to_string(n++));
    for (size_t i = 0; i < c.bullets.size(); ++i) hero->weaponList[i]->ActualBullets = c.bullets[i];
    log_.Clear();
    HoldFire(true);
    Frames(1);
    HoldFire(false);
    EXPECT_EQ(hero->GetSelectedWeapon(), c.selectedAfter);
    EXPECT_TRUE(log_.Contains("HUD: YOU NEED AMMO!"));
    EXPECT_TRUE(hero->haveToGoToGuardState);
    EXPECT_EQ(hero->weaponState, WeaponState::leaveWeapon);
    for (size_t i = 0; i < c.bullets.size(); ++i)
      EXPECT_EQ(hero->weaponList[i]->ActualBullets, c.bullets[i]) << "an empty weapon never shoots";
    engine::Destroy(&hero->GetGameObject());
    Frames(1);
  }
}

TEST_F(ArmoryTest, TheSwitcherSelectsAWeaponWithItsCartridges) {
  MainCharacter* hero = MakeArmedHero({{"AK", WeaponType::rifle}, {"Minigun", WeaponType::machinegun}});
  hero->SetSelectedWeapon(1, 7);
  EXPECT_EQ(hero->GetSelectedWeapon(), 1);
  EXPECT_EQ(hero->GetActualWeaponActualBullets(), 7);
  EXPECT_EQ(hero->weaponState, WeaponState::machinegun_guard) << "the forced step raised it";
  EXPECT_TRUE(hero->weaponList[1]->GetGameObject().ActiveSelf());
  EXPECT_FALSE(hero->weaponList[0]->GetGameObject().ActiveSelf());
  hero->SetSelectedWeapon(1, 3);
  EXPECT_EQ(hero->GetActualWeaponActualBullets(), 3);
  hero->SetSelectedWeapon(5, 9);
  EXPECT_EQ(hero->GetSelectedWeapon(), 1) << "an index outside the list is refused";
  EXPECT_EQ(hero->GetActualWeaponActualBullets(), 3);
}

TEST_F(ArmoryTest, StateMachineTransitionTable) {
  struct Case {
    WeaponType type;
    WeaponState guard, fired;
    int cartridgesSpentAtOnce;
  };
  const Case cases[] = {
      {WeaponType::basicGun, WeaponState::rifle_guard, WeaponState::RifleShoot, 1},
      {WeaponType::shotgun, WeaponState::rifle_guard, WeaponState::RifleShoot, 1},
      {WeaponType::rifle, WeaponState::rifle_guard, WeaponState::RifleShoot, 1},
      {WeaponType::grenadeLauncher, WeaponState::rifle_guard, WeaponState::RifleShoot, 0},
      {WeaponType::machinegun, WeaponState::machinegun_guard, WeaponState::machinegun_shoot, 1},
      {WeaponType::bazooka, WeaponState::bazooka_guard, WeaponState::bazooka_shoot, 0},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    MainCharacter* hero = MakeArmedHero({{"W" + std::to_string(n), c.type, 5}}, false, "Hero" + std::to_string(n));
    ++n;
    EXPECT_EQ(hero->weaponState, c.guard) << "raised at once on the first frame";
    HoldFire(true);
    Frames(1);
    EXPECT_EQ(hero->weaponState, c.fired);
    EXPECT_EQ(hero->GetActualWeaponActualBullets(), 5 - c.cartridgesSpentAtOnce);
    HoldFire(false);
    Frames(1);
    EXPECT_EQ(hero->weaponState, c.guard) << "letting go returns to guard";
    // A pending change puts it away, lowers it over 4/9 s and raises it again.
    hero->haveToGoToGuardState = true;
    Frames(1);
    EXPECT_EQ(hero->weaponState, WeaponState::leaveWeapon);
    Frames(4);
    EXPECT_FLOAT_EQ(hero->WeaponPosition.y, hero->weaponBasePositionY - 4.0f);
    EXPECT_EQ(hero->weaponState, WeaponState::takeWeapon);
    EXPECT_FALSE(hero->haveToGoToGuardState);
    Frames(4);
    EXPECT_EQ(hero->weaponState, c.guard);
    EXPECT_FLOAT_EQ(hero->WeaponPosition.y, hero->weaponBasePositionY);
    // An empty weapon in guard falls to leaveWeapon.
    hero->weaponList[0]->ActualBullets = 0;
    Frames(1);
    EXPECT_EQ(hero->weaponState, WeaponState::leaveWeapon);
    engine::Destroy(&hero->GetGameObject());
    Frames(1);
  }
}

TEST_F(ArmoryTest, RifleCadenceFollowsTheLeastTimeBetweenShots) {
  // Frames of 0.125 s with fire held for 8 frames: shots fired.
  struct Case {
    float minTime;
    int shots;
  };
  const Case cases[] = {{0.0f, 8}, {0.25f, 4}, {0.5f, 2}};
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.minTime);
    MainCharacter* hero =
        MakeArmedHero({{"AK" + std::to_string(n), WeaponType::rifle, 30, 1, c.minTime}}, false, "H" + std::to_string(n));
    ++n;
    HoldFire(true);
    Frames(8);
    HoldFire(false);
    EXPECT_EQ(30 - hero->GetActualWeaponActualBullets(), c.shots);
    EXPECT_TRUE(hero->GetHaveRecenltyShooteed());
    engine::Destroy(&hero->GetGameObject());
    Frames(1);
  }
}

TEST_F(ArmoryTest, RifleWaitsForItsShootClipAndForTheRecoil) {
  // Fire held for 16 frames (2 s): the clip (1 s at speed 2) or the recoil curves pace it.
  struct Case {
    bool clips, recoil;
    int shots;
  };
  const Case cases[] = {{false, false, 16}, {true, false, 5}, {false, true, 0}};
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(n);
    MainCharacter* hero = MakeArmedHero({{"AK" + std::to_string(n), WeaponType::rifle, 30, 1, 0.0f, c.recoil}},
                                        c.clips, "H" + std::to_string(n));
    ++n;
    HoldFire(true);
    Frames(16);
    HoldFire(false);
    const int shots = 30 - hero->GetActualWeaponActualBullets();
    if (c.recoil)
      EXPECT_LT(shots, 16);
    else
      EXPECT_EQ(shots, c.shots);
    engine::Destroy(&hero->GetGameObject());
    Frames(1);
  }
}

TEST_F(ArmoryTest, AShotgunShotFiresAllItsBulletsForOneCartridge) {
  MainCharacter* hero = MakeArmedHero({{"Pump", WeaponType::shotgun, 1, 8}});
  HoldFire(true);
  Frames(1);
  HoldFire(false);
  EXPECT_EQ(ActiveCount(hero->phyBulletList), 8);
  EXPECT_EQ(hero->actualPhyBulletIndex, 8);
  EXPECT_EQ(hero->GetActualWeaponActualBullets(), 0);
}

TEST_F(ArmoryTest, TheBulletRingWrapsAndSkipsADestroyedBullet) {
  MainCharacter* hero = MakeArmedHero({{"Pump", WeaponType::shotgun, 30, 8}});
  for (int shot = 0; shot < 5; ++shot) hero->ShootSimpleBullets("test");
  EXPECT_EQ(hero->actualPhyBulletIndex, 0) << "40 bullets: the ring is round";
  engine::DestroyImmediate(hero->phyBulletList[3].Get());
  log_.Clear();
  hero->ShootSimpleBullets("test");
  EXPECT_TRUE(log_.Contains("NOTE -> phy bullet already destroyed -> actualPhyBulletIndex: 3"));
  EXPECT_EQ(hero->actualPhyBulletIndex, 8) << "the index still advances";
  EXPECT_EQ(hero->GetActualWeaponActualBullets(), 24) << "one cartridge per shot";
}

TEST_F(ArmoryTest, TheGrenadeRingSkipsADestroyedGrenade) {
  MainCharacter* hero = MakeArmedHero({{"Launcher", WeaponType::grenadeLauncher, 30, 2}});
  engine::DestroyImmediate(hero->phyGrenadeList[1].Get());
  hero->ShootGrenade("test");
  EXPECT_TRUE(log_.Contains("NOTE -> phy grenade already destroyed -> actualPhyGrenadeIndex: 1"));
  EXPECT_EQ(ActiveCount(hero->phyGrenadeList), 1);
  EXPECT_EQ(hero->actualPhyGrenadeIndex, 2);
  EXPECT_EQ(hero->GetActualWeaponActualBullets(), 29);
}

TEST_F(ArmoryTest, TheBazookaLaunchesOneMissileAFewTenthsIntoItsClip) {
  MainCharacter* hero = MakeArmedHero({{"RPG", WeaponType::bazooka, 6}}, true);
  HoldFire(true);
  Frames(1);
  HoldFire(false);  // letting go early still launches it while the clip plays
  EXPECT_EQ(hero->weaponState, WeaponState::bazooka_shoot);
  int launchedAt = -1;
  for (int frame = 1; frame <= 8; ++frame) {
    Frames(1);
    if (launchedAt < 0 && ActiveCount(hero->misilList) == 1) launchedAt = frame;
  }
  EXPECT_EQ(launchedAt, 4) << "the counter passes 0.35 s on the fourth frame after the trigger";
  EXPECT_EQ(ActiveCount(hero->misilList), 1) << "once per shot";
  EXPECT_EQ(hero->GetActualWeaponActualBullets(), 5);
  EXPECT_EQ(hero->weaponState, WeaponState::bazooka_guard);
}

TEST_F(ArmoryTest, WithEveryMissileInFlightAShotSpendsACartridgeAndLaunchesNothing) {
  MainCharacter* hero = MakeArmedHero({{"RPG", WeaponType::bazooka, 6}});
  for (int i = 0; i < 4; ++i) hero->ShootPhyMisil();
  EXPECT_EQ(ActiveCount(hero->misilList), 4);
  EXPECT_EQ(hero->GetActualWeaponActualBullets(), 2);
  hero->ShootPhyMisil();
  EXPECT_EQ(ActiveCount(hero->misilList), 4);
  EXPECT_EQ(hero->GetActualWeaponActualBullets(), 1);
}

TEST_F(ArmoryTest, WithoutClipsTheBazookaShootStateEndsAtOnce) {
  MainCharacter* hero = MakeArmedHero({{"RPG", WeaponType::bazooka, 6}});
  HoldFire(true);
  Frames(6);
  HoldFire(false);
  EXPECT_EQ(ActiveCount(hero->misilList), 0);
  EXPECT_EQ(hero->GetActualWeaponActualBullets(), 6);
}

TEST_F(ArmoryTest, DeathPutsTheWeaponAwayAndHidesTheArms) {
  MainCharacter* hero = MakeArmedHero({{"AK", WeaponType::rifle}});
  hero->GoToDeadState("test");
  EXPECT_EQ(hero->weaponState, WeaponState::leaveWeapon);
  EXPECT_FALSE(Part(*hero, "MainMesh")->ActiveSelf());
  hero->ForceShoot();
  Frames(8);
  EXPECT_EQ(hero->GetActualWeaponActualBullets(), 30);
  EXPECT_EQ(hero->weaponState, WeaponState::leaveWeapon) << "not raised while the death camera is down";
}

TEST_F(ArmoryTest, TheHudShowsTheCartridgesOfTheWeaponInHand) {
  engine_.BeginBuild();
  engine::GameObject::Create("BulletText")->AddComponent<engine::Text>();
  engine_.EndBuild();
  MakeHud();
  MainCharacter* hero = MakeArmedHero({{"AK", WeaponType::rifle, 30}});
  hero->ShootSimpleBullets("test");
  Frames(1);
  EXPECT_EQ(engine::GameObject::Find("BulletText")->GetComponent<engine::Text>()->GetText(), "29/30");
}
