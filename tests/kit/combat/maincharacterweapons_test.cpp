/*
 * Drives a MainCharacter through its weapon life: filling the pools, reloading, switching, firing,
 * recoil, and the light and camera that go with a shot. A test usually builds a hero with a given
 * weapon set, then holds fire or calls a method directly, steps the engine with Frames, and reads
 * the hero's fields, the object pools and the log. Time matters throughout, because Frames
 * advances in steps of 0.125 s and many expected numbers are counts of such steps. Tests that
 * build several heroes in a loop give them different names and destroy each one before the next.
 */
#include <algorithm>
#include <functional>

#include "armoryfixture.h"
#include "kit/combat/mainhud.h"
#include "kit/combat/projectiles/phyexplosiveprojectile.h"
#include "kit/combat/projectiles/projectileaim.h"
#include "kit/foundations/imageeffect.h"
#include "kit/foundations/qvxnewjoystick.h"
#include "platform/core/core.h"
#include "platform/render/meshrenderer.h"

using QVX::Armory::GenericWeapon;
using QVX::Armory::MainCharacter;

namespace {

// Empty handles stay in the pool after their object is destroyed, so they are tested first and
// count as 0.
int ActiveCount(const std::vector<engine::Handle<engine::GameObject>>& pool) {
  int n = 0;
  for (const auto& o : pool) n += (o && o->ActiveSelf()) ? 1 : 0;
  return n;
}

// Grenades and missiles stay active once used; these are the ones in flight.
int WorkingCount(const std::vector<engine::Handle<engine::GameObject>>& pool) {
  int n = 0;
  // An empty handle or an object without the component adds nothing; otherwise the bool is added
  // as 0 or 1.
  for (const auto& o : pool)
    if (auto* p = o ? o->GetComponent<QVX::Armory::PhyExplosiveProjectile>() : nullptr) n += p->GetIsWorking();
  return n;
}

// `shown` holds '1' for each weapon base shown, in the order Rifle, MachineGun, Bazooka,
// BasicGun, ShotGun.
void ExpectBasesShown(MainCharacter& hero, const char* shown) {
  // The index into this array is also the index into `shown`, so the order here must match the
  // strings in the case tables, and those need at least five characters. "00010" means that only
  // WeaponBase_BasicGun is shown.
  const char* bases[] = {"WeaponBase_Rifle", "WeaponBase_MachineGun", "WeaponBase_Bazooka", "WeaponBase_BasicGun",
                         "WeaponBase_ShotGun"};
  for (int i = 0; i < 5; ++i) {
    // The result is used without a null check, so the hero must own all five bases.
    engine::GameObject* base = QVX::Basics::BasicFunctions::GetGameObjectInChildsByName(&hero.GetTransform(), bases[i]);
    EXPECT_EQ(base->ActiveSelf(), shown[i] == '1') << bases[i];
  }
}

}  // namespace

TEST_F(ArmoryTest, WeaponsArePutUnderTheirHoldersAndPoolsAreFilled) {
  MainCharacter* hero = MakeArmedHero({{"Pistol", WeaponType::basicGun},
                                       {"Pump", WeaponType::shotgun},
                                       {"AK", WeaponType::rifle},
                                       {"Minigun", WeaponType::machinegun},
                                       {"RPG", WeaponType::bazooka},
                                       {"Launcher", WeaponType::grenadeLauncher}});
  // Matched by index with the weapons above. The rifle and the grenade launcher share
  // RifleType_Container, which is why it appears twice.
  const char* holders[] = {"WeaponBase_BasicGun", "WeaponBase_ShotGun", "RifleType_Container",
                           "MachineGunType_Container", "BazookaType_Container", "RifleType_Container"};
  // ASSERT ends the test here on a wrong size, before the loop indexes six entries.
  ASSERT_EQ(hero->weaponList.size(), 6u);
  for (size_t i = 0; i < 6; ++i) {
    GenericWeapon* w = hero->weaponList[i].Get();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->GetTransform().Parent()->GetGameObject().Name(), holders[i]) << w->weaponName;
    EXPECT_EQ(w->GetGameObject().ActiveSelf(), i == 0) << "only the selected weapon shows";
  }
  // The pool sizes are relied on elsewhere: five shotgun shots of 8 bullets go exactly once round
  // the 40, and four missiles exhaust the missile pool.
  EXPECT_EQ(hero->phyBulletList.size(), 40u);
  EXPECT_EQ(hero->phyGrenadeList.size(), 9u);
  EXPECT_EQ(hero->misilList.size(), 4u);
  // Filling the pools must not activate anything; objects wait inactive until a shot takes them.
  EXPECT_EQ(ActiveCount(hero->phyBulletList) + ActiveCount(hero->phyGrenadeList) + ActiveCount(hero->misilList), 0);
  EXPECT_EQ(hero->phyBulletList[0]->GetTransform().Parent()->GetGameObject().Name(), "_PHY_BULLETS");
  EXPECT_EQ(hero->misilList[0]->GetTransform().Parent()->GetGameObject().Name(), "_MISILS");
}

TEST_F(ArmoryTest, ReloadTable) {
  MakeHud();
  // Each row holds a member function pointer wrapped in std::function, so the loop can call it
  // with the hero as its argument.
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
  MainCharacter* hero = MakeArmedHero(EveryKindTwoShotguns());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    // Set again for each row, otherwise weapons refilled by the row before would still be full and
    // hide a reload that did too little or too much.
    for (auto& w : hero->weaponList) w->ActualBullets = 3;
    c.reload(*hero);
    EXPECT_TRUE(log_.Contains(std::string("HUD: ") + c.message));
    for (auto& w : hero->weaponList) {
      // noWeapon works as a wildcard here. With the rifle row, a rifle goes from 3 to its
      // MaxBullets while the other kinds must still hold 3.
      const bool refilled = c.refilled == WeaponType::noWeapon || w->weaponType == c.refilled;
      EXPECT_EQ(w->ActualBullets, refilled ? w->MaxBullets : 3) << w->weaponName;
    }
  }
}

// Three outcomes in one call: a bazooka at 1 of 3 goes to 2, one at 3 of 3 is capped, and a rifle
// at 1 is left alone because only bazookas take missiles.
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
    // The state is set by hand and no frame runs before the check, so only the reload call itself
    // can have changed it to takeWeapon.
    hero->weaponState = WeaponState::leaveWeapon;
    if (all)
      hero->ReloadAllWeapons();
    else
      hero->ReloadAKTypeWeapons();
    EXPECT_EQ(hero->weaponState, all ? WeaponState::takeWeapon : WeaponState::leaveWeapon);
    engine::Destroy(&hero->GetGameObject());
    // A frame is run after Destroy so that the old hero is gone before the next pass builds
    // another.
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
  // The steps build on each other from index 0: back one wraps to 2, forward one wraps to 0,
  // forward again gives 1. Reordering the rows changes what each must expect.
  const Step steps[] = {{-1.0f, 2, "HUD: RPG SELECTED!"},
                        {1.0f, 0, "HUD: Pistol SELECTED!"},
                        {1.0f, 1, "HUD: AK SELECTED!"}};
  for (const Step& s : steps) {
    Device().AddScroll({0.0f, s.wheel});
    Frames(1);
    EXPECT_EQ(hero->GetSelectedWeapon(), s.selected);
    EXPECT_TRUE(log_.Contains(s.message)) << s.message;
  }
  // With three weapons, index 7 plus one step must give 0 and not 8.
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
  // The search takes the first loaded weapon after the empty one: {0, 4, 5} stops at index 1
  // although index 2 holds more. When all are empty, the selection stays at 0.
  const Case cases[] = {{{0, 0, 5}, 2}, {{0, 4, 5}, 1}, {{0, 0, 0}, 0}};
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(n);
    std::vector<WeaponSetup> setups;
    // Every gun is a rifle, so only the cartridge counts can decide which one is chosen.
    for (size_t i = 0; i < c.bullets.size(); ++i)
      setups.push_back({"Gun" + std::to_string(i), WeaponType::rifle});
    MainCharacter* hero = MakeArmedHero(setups, false, "Hero" + std::to_string(n++));
    for (size_t i = 0; i < c.bullets.size(); ++i) hero->weaponList[i]->ActualBullets = c.bullets[i];
    // The log is shared by the passes, so it is cleared to keep an earlier hero's ammo message
    // from satisfying the check below.
    log_.Clear();
    HoldFire(true);
    Frames(1);
    HoldFire(false);
    // After a single frame the index has already moved, but the change is still pending: the state
    // is leaveWeapon and haveToGoToGuardState is set.
    EXPECT_EQ(hero->GetSelectedWeapon(), c.selectedAfter);
    EXPECT_TRUE(log_.Contains("HUD: YOU NEED AMMO!"));
    EXPECT_TRUE(hero->haveToGoToGuardState);
    EXPECT_EQ(hero->weaponState, WeaponState::leaveWeapon);
    // This includes the newly selected weapon: the press that caused the change must not also
    // spend one of its cartridges.
    for (size_t i = 0; i < c.bullets.size(); ++i)
      EXPECT_EQ(hero->weaponList[i]->ActualBullets, c.bullets[i]) << "an empty weapon never shoots";
    engine::Destroy(&hero->GetGameObject());
    Frames(1);
  }
}

TEST_F(ArmoryTest, TheSwitcherSelectsAWeaponWithItsCartridges) {
  MainCharacter* hero = MakeArmedHero({{"AK", WeaponType::rifle}, {"Minigun", WeaponType::machinegun}});
  // No frame runs between this call and the checks, so the selection, the cartridge count, the
  // guard state and the visible weapon must all be up to date when the call returns.
  hero->SetSelectedWeapon(1, 7);
  EXPECT_EQ(hero->GetSelectedWeapon(), 1);
  EXPECT_EQ(hero->GetActualWeaponActualBullets(), 7);
  EXPECT_EQ(hero->weaponState, WeaponState::machinegun_guard) << "the forced step raised it";
  EXPECT_TRUE(hero->weaponList[1]->GetGameObject().ActiveSelf());
  EXPECT_FALSE(hero->weaponList[0]->GetGameObject().ActiveSelf());
  // Selecting the weapon already in hand still overwrites its cartridges, here from 7 to 3.
  hero->SetSelectedWeapon(1, 3);
  EXPECT_EQ(hero->GetActualWeaponActualBullets(), 3);
  // The refusal has to cover both arguments: the index stays 1 and the 9 is written to no weapon
  // in hand.
  hero->SetSelectedWeapon(5, 9);
  EXPECT_EQ(hero->GetSelectedWeapon(), 1) << "an index outside the list is refused";
  EXPECT_EQ(hero->GetActualWeaponActualBullets(), 3);
}

TEST_F(ArmoryTest, StateMachineTransitionTable) {
  struct Case {
    WeaponType type;
    WeaponState guard, fired;
    // Cartridges gone one frame after the trigger. The grenade launcher and the bazooka have 0
    // because their shot does not leave in the frame that enters the shoot state.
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
    // The magazine holds 5, so after one frame of fire a rifle must show 5 - 1 = 4 and a bazooka 5
    // - 0 = 5.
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
    // Four frames are 0.5 s, the first whole number of frames beyond 4/9 s (about 0.444 s); three
    // would be only 0.375 s. The height must stop exactly 4 below the base and not run past it.
    Frames(4);
    EXPECT_FLOAT_EQ(hero->WeaponPosition.y, hero->weaponBasePositionY - 4.0f);
    EXPECT_EQ(hero->weaponState, WeaponState::takeWeapon);
    // The flag has to be cleared once the weapon is down, or the raised weapon would be put away
    // again.
    EXPECT_FALSE(hero->haveToGoToGuardState);
    // Raising takes the same four frames, and ends exactly at the base height.
    Frames(4);
    EXPECT_EQ(hero->weaponState, c.guard);
    EXPECT_FLOAT_EQ(hero->WeaponPosition.y, hero->weaponBasePositionY);
    // An empty weapon in guard falls to leaveWeapon.
    hero->weaponList[0]->ActualBullets = 0;
    // Fire is not held here, so the state must change from the empty count alone.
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
  // Eight frames make 1 s. With 0.25 s between shots that gives 4, with 0.5 s it gives 2, and with
  // no least time every frame fires.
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
  // A 1 s clip at speed 2 lasts 0.5 s, which is 4 frames. The expected 5 is one more than 16 / 4.
  // With neither clip nor recoil nothing holds the rifle back, and it fires in each of the 16
  // frames.
  const Case cases[] = {{false, false, 16}, {true, false, 5}, {false, true, 5}};
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(n);
    // The least time is 0 so that only the clip or the recoil can slow the fire. Recoil belongs to
    // the weapon setup, while clips are an argument for the whole hero.
    MainCharacter* hero = MakeArmedHero({{"AK" + std::to_string(n), WeaponType::rifle, 30, 1, 0.0f, c.recoil}},
                                        c.clips, "H" + std::to_string(n));
    ++n;
    HoldFire(true);
    Frames(16);
    HoldFire(false);
    EXPECT_EQ(30 - hero->GetActualWeaponActualBullets(), c.shots);
    engine::Destroy(&hero->GetGameObject());
    Frames(1);
  }
}

TEST_F(ArmoryTest, AShotgunShotFiresAllItsBulletsForOneCartridge) {
  // One cartridge and eight bullets per shot: if each bullet cost a cartridge, the magazine could
  // not pay for the eight that must appear.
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
  // Five shots of 8 bullets use places 0 to 39, so the next place wraps to 0. The method is called
  // directly, so neither the trigger nor the time between shots plays a part.
  for (int shot = 0; shot < 5; ++shot) hero->ShootSimpleBullets("test");
  EXPECT_EQ(hero->actualPhyBulletIndex, 0) << "40 bullets: the ring is round";
  // The next shot covers places 0 to 7 and so must meet the destroyed one at 3. It logs a note,
  // passes over that place and finishes at 8.
  engine::DestroyImmediate(hero->phyBulletList[3].Get());
  log_.Clear();
  hero->ShootSimpleBullets("test");
  EXPECT_TRUE(log_.Contains("NOTE -> phy bullet already destroyed -> actualPhyBulletIndex: 3"));
  EXPECT_EQ(hero->actualPhyBulletIndex, 8) << "the index still advances";
  // Six shots from 30 leave 24; the missing bullet does not make its shot cheaper.
  EXPECT_EQ(hero->GetActualWeaponActualBullets(), 24) << "one cartridge per shot";
}

TEST_F(ArmoryTest, TheGrenadeRingSkipsADestroyedGrenade) {
  // Two grenades per shot, so one shot takes places 0 and 1. Place 1 is destroyed, which leaves
  // one grenade in flight, the index at 2 and one cartridge spent.
  MainCharacter* hero = MakeArmedHero({{"Launcher", WeaponType::grenadeLauncher, 30, 2}});
  engine::DestroyImmediate(hero->phyGrenadeList[1].Get());
  hero->ShootGrenade("test");
  EXPECT_TRUE(log_.Contains("NOTE -> phy grenade already destroyed -> actualPhyGrenadeIndex: 1"));
  EXPECT_EQ(WorkingCount(hero->phyGrenadeList), 1);
  EXPECT_EQ(hero->actualPhyGrenadeIndex, 2);
  EXPECT_EQ(hero->GetActualWeaponActualBullets(), 29);
}

TEST_F(ArmoryTest, TheBazookaLaunchesOneMissileAFewTenthsIntoItsClip) {
  // The last argument gives the hero clips. Without them the shoot state ends before a missile
  // leaves, as a later test shows.
  MainCharacter* hero = MakeArmedHero({{"RPG", WeaponType::bazooka, 6}}, true);
  HoldFire(true);
  Frames(1);
  HoldFire(false);  // letting go early still launches it while the clip plays
  EXPECT_EQ(hero->weaponState, WeaponState::bazooka_shoot);
  int launchedAt = -1;
  // `frame` counts from after the trigger frame, which is not included. The test for launchedAt <
  // 0 keeps the first frame with a missile in flight.
  for (int frame = 1; frame <= 8; ++frame) {
    Frames(1);
    if (launchedAt < 0 && WorkingCount(hero->misilList) == 1) launchedAt = frame;
  }
  EXPECT_EQ(launchedAt, 4) << "the counter passes 0.35 s on the fourth frame after the trigger";
  // Checked after all eight frames, so a second launch from the same clip would show up here.
  EXPECT_EQ(WorkingCount(hero->misilList), 1) << "once per shot";
  EXPECT_EQ(hero->GetActualWeaponActualBullets(), 5);
  EXPECT_EQ(hero->weaponState, WeaponState::bazooka_guard);
}

TEST_F(ArmoryTest, WithEveryMissileInFlightAShotSpendsACartridgeAndLaunchesNothing) {
  MainCharacter* hero = MakeArmedHero({{"RPG", WeaponType::bazooka, 6}});
  // Called directly with no frames between, so no missile can finish its flight and free its
  // place. Four calls use up the pool and take the magazine from 6 to 2.
  for (int i = 0; i < 4; ++i) hero->ShootPhyMisil();
  EXPECT_EQ(WorkingCount(hero->misilList), 4);
  EXPECT_EQ(hero->GetActualWeaponActualBullets(), 2);
  hero->ShootPhyMisil();
  EXPECT_EQ(WorkingCount(hero->misilList), 4);
  EXPECT_EQ(hero->GetActualWeaponActualBullets(), 1);
}

TEST_F(ArmoryTest, WithoutClipsTheBazookaShootStateEndsAtOnce) {
  MainCharacter* hero = MakeArmedHero({{"RPG", WeaponType::bazooka, 6}});
  HoldFire(true);
  // Fire is held for six frames, longer than the clip version needs to launch, and still nothing
  // leaves and no cartridge is spent.
  Frames(6);
  HoldFire(false);
  EXPECT_EQ(WorkingCount(hero->misilList), 0);
  EXPECT_EQ(hero->GetActualWeaponActualBullets(), 6);
}

TEST_F(ArmoryTest, DeathPutsTheWeaponAwayAndHidesTheArms) {
  MainCharacter* hero = MakeArmedHero({{"AK", WeaponType::rifle}});
  hero->GoToDeadState("test");
  EXPECT_EQ(hero->weaponState, WeaponState::leaveWeapon);
  EXPECT_FALSE(Part(*hero, "MainMesh")->ActiveSelf());
  // A forced shot must also be ignored after death. The 8 frames last 1 s, more than the 8/9 s a
  // living hero needs to lower and raise a weapon, so a wrong raise would be seen.
  hero->ForceShoot();
  Frames(8);
  EXPECT_EQ(hero->GetActualWeaponActualBullets(), 30);
  EXPECT_EQ(hero->weaponState, WeaponState::leaveWeapon) << "not raised while the death camera is down";
}

TEST_F(ArmoryTest, TheHudShowsTheCartridgesOfTheWeaponInHand) {
  engine_.BeginBuild();
  // The text object is created before MakeHud, so it is already there when the HUD comes up.
  engine::GameObject::Create("BulletText")->AddComponent<engine::Text>();
  engine_.EndBuild();
  MakeHud();
  MainCharacter* hero = MakeArmedHero({{"AK", WeaponType::rifle, 30}});
  hero->ShootSimpleBullets("test");
  // The label follows the magazine on the next frame: one shot from 30 gives "29/30", cartridges
  // left over magazine size.
  Frames(1);
  EXPECT_EQ(engine::GameObject::Find("BulletText")->GetComponent<engine::Text>()->GetText(), "29/30");
}

TEST_F(ArmoryTest, VisiblePartsFollowTheWeaponInHand) {
  // Bases shown in first person, in the order Rifle, MachineGun, Bazooka, BasicGun, ShotGun;
  // then the cartridge ("Bullet"), the flash box ("Box001"), and the arms' texture.
  struct Case {
    WeaponType type;
    const char* bases;  // '1' shown, '0' hidden
    bool cartridge, flashBox;
    const char* texture;
  };
  const Case cases[] = {
      {WeaponType::basicGun, "00010", false, false, "Gloves"},
      {WeaponType::shotgun, "00001", false, false, "Arms"},
      {WeaponType::rifle, "10000", true, true, "Arms"},
      {WeaponType::grenadeLauncher, "10000", true, true, "Arms"},
      {WeaponType::machinegun, "01000", false, true, "Arms"},
      {WeaponType::bazooka, "00100", false, true, "Arms"},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    // MakeHero is used instead of MakeArmedHero so that the arms' renderer, the textures and the
    // weapon template are in place before the first frame sets the hero up.
    MainCharacter* hero = MakeHero("Hero" + std::to_string(n));
    engine_.BeginBuild();
    auto* hands = Part(*hero, "HandsOK")->AddComponent<engine::MeshRenderer>();
    hands->SetSharedMaterial(std::make_shared<engine::Material>("Hands"));
    engine_.EndBuild();
    hero->mainTexture = "Arms";
    // Only the basic gun is expected to use the secondary texture; the other kinds use the main
    // one.
    hero->secondaryTexture = "Gloves";
    const std::string weapon = "V" + std::to_string(n++);
    RegisterWeapon({weapon, c.type});
    hero->weaponTemplateList.push_back({weapon});
    Frames(1);
    ExpectBasesShown(*hero, c.bases);
    EXPECT_EQ(Part(*hero, "Bullet")->ActiveSelf(), c.cartridge);
    EXPECT_EQ(Part(*hero, "Box001")->ActiveSelf(), c.flashBox);
    EXPECT_EQ(hands->SharedMaterial()->MainTexture(), c.texture);
    EXPECT_EQ(hands->Enabled(), c.type != WeaponType::machinegun) << "no arms over the machine gun";
    EXPECT_TRUE(Part(*hero, "MainMesh")->ActiveSelf());
    engine::Destroy(&hero->GetGameObject());
    Frames(1);
  }
}

TEST_F(ArmoryTest, TheShotLightShinesAtTheLaunchZoneForItsTime) {
  MainCharacter* hero = MakeArmedHero({{"AK", WeaponType::rifle}});
  hero->weapongLightShadowsEnabled = true;
  hero->weaponLightIntensityMultiplier = 3.0f;
  auto* light = Part(*hero, "WeapongLight")->GetComponent<engine::Light>();
  Frames(1);
  EXPECT_FALSE(light->Enabled());
  // The light is moved under the launch zone at local zero, so it follows the muzzle of the weapon
  // in hand.
  EXPECT_EQ(light->GetTransform().Parent(), hero->GetActualWeaponLaunchZone());
  EXPECT_EQ(light->GetTransform().LocalPosition(), engine::Vector3(0.0f));
  EXPECT_EQ(light->Shadows(), engine::LightShadows::Hard);
  EXPECT_FLOAT_EQ(light->Intensity(), 3.0f * hero->baseWeapongLightIntensity);
  // A frame decides on the light before it subtracts its 0.125 s. The first sees 0.2 and leaves
  // 0.075, the second sees 0.075, stays lit and is held at 0 instead of -0.05, and the third sees
  // 0 and goes dark.
  hero->ShowLight(0.2f);
  Frames(1);
  EXPECT_TRUE(light->Enabled());
  Frames(1);
  EXPECT_TRUE(light->Enabled()) << "0.075 s left";
  Frames(1);
  EXPECT_FALSE(light->Enabled());
  EXPECT_FLOAT_EQ(hero->lightShowingCounter, 0.0f) << "never below 0";
}

TEST_F(ArmoryTest, TheViewWidensBackToItsFieldOfViewAndTheFocusBlurIsOff) {
  MainCharacter* hero = MakeHero();
  engine_.BeginBuild();
  // Added before the first frame, when the hero looks for the effect and switches it off.
  auto* blur = Part(*hero, "FirstPersonCamera")->AddComponent<QVX::Generic::ImageEffect>("DepthOfField");
  engine_.EndBuild();
  auto* camera = Part(*hero, "FirstPersonCamera")->GetComponent<engine::Camera>();
  Frames(1);
  EXPECT_EQ(hero->depthOfField.Get(), blur);
  EXPECT_FALSE(blur->Enabled());
  EXPECT_FLOAT_EQ(camera->FieldOfView(), 40.0f) << "a wider view is narrowed at once";
  // At 200 degrees a second a frame adds 25: 10 becomes 35, and the next step would reach 60 but
  // stops at 40.
  camera->SetFieldOfView(10.0f);
  Frames(1);
  EXPECT_FLOAT_EQ(camera->FieldOfView(), 35.0f) << "200 degrees a second";
  Frames(1);
  EXPECT_FLOAT_EQ(camera->FieldOfView(), 40.0f);
  // With aiming not allowed the hero leaves the camera alone, so the 10 set here must remain.
  hero->AIM_ALLOWED = false;
  camera->SetFieldOfView(10.0f);
  Frames(1);
  EXPECT_FLOAT_EQ(camera->FieldOfView(), 10.0f);
}

TEST_F(ArmoryTest, AShotWithRecoilKicksTheArmsBackAndTheyReturn) {
  MainCharacter* hero = MakeArmedHero({{"AK", WeaponType::rifle, 30, 1, 0.0f, true}});
  engine::Transform& arms = Part(*hero, "MainMesh")->GetTransform();
  EXPECT_EQ(arms.LocalPosition(), engine::Vector3(0.0f, hero->weaponBasePositionY, 0.0f));
  HoldFire(true);
  Frames(2);  // the first shot from guard, then the shoot state restarts both curves
  HoldFire(false);
  // Starting from 0 means only movement backwards, towards negative z, is recorded.
  float deepest = 0.0f;
  for (int i = 0; i < 40; ++i) {
    Frames(1);
    deepest = std::min(deepest, arms.LocalPosition().z);
  }
  // The position is read once a frame and may miss the exact peak of the curve, hence the wide
  // tolerance compared with the check for rest.
  EXPECT_NEAR(deepest, -0.16f, 0.02f);
  EXPECT_NEAR(arms.LocalPosition().z, 0.0f, 1e-4f) << "back at rest";
  EXPECT_TRUE(hero->splineForRecoilPosition.EndState());
}

TEST_F(ArmoryTest, TheJoystickSwaysTheArmsAndTheyCenterAgain) {
  MainCharacter* hero = MakeArmedHero({{"AK", WeaponType::rifle}});
  engine_.BeginBuild();
  auto* stick = engine::GameObject::Create("Joystick")->AddComponent<QVX::Characters::FirstPerson::QVXNewJoystick>();
  engine_.EndBuild();
  Frames(1);
  // The singleton is pointed at this stick by hand, after a frame has run, so the hero reads the
  // input set below.
  QVX::Characters::FirstPerson::QVXNewJoystick::Singleton.Reset(stick);
  stick->JoystickInput = {1.0f, -1.0f};
  // At the usual 0.125 s a blend would move 9 x 0.125 = 1.125 of the way and overshoot; at 0.02 s
  // it moves 0.18.
  engine_.StepFrames(1, 0.02f);  // the blends of 9 a second need frames shorter than 1/9 s
  EXPECT_GT(hero->mainMeshTargetRotation.y, 0.0f);
  EXPECT_LT(hero->mainMeshTargetRotation.x, 0.0f);
  EXPECT_GT(hero->mainMeshActualRotation.y, 0.0f);
  EXPECT_FALSE(hero->FirstPersonController()->m_UseFovKick);
  stick->JoystickInput = {0.0f, 0.0f};
  // 100 short frames are 2 s, enough for the sway to die out. The rotation is compared with the
  // base rotation, which need not be zero.
  engine_.StepFrames(100, 0.02f);
  EXPECT_NEAR(hero->mainMeshActualRotation.y, 0.0f, 1e-3f);
  EXPECT_NEAR(engine::Quat::Angle(Part(*hero, "MainMesh")->GetTransform().LocalRotation(), hero->mainMeshBaseRotation),
              0.0f, 0.1f);
}

TEST_F(ArmoryTest, OnlyAnAISoldiersShotsSpreadByItsHandicap) {
  MainCharacter* hero = MakeHero("Player");
  MainCharacter* soldier = MakeHero("Soldier", QVX::Generic::GenericMainCharacter::cAIType::enemy);
  // Both get the same handicap, so only the AI type can explain why the player's counts as 1 and
  // the soldier's as 3.
  hero->AIDispersionHandicap = soldier->AIDispersionHandicap = 3.0f;
  EXPECT_FLOAT_EQ(QVX::Armory::ProjectileAim::HandicapOf(*hero), 1.0f);
  EXPECT_FLOAT_EQ(QVX::Armory::ProjectileAim::HandicapOf(*soldier), 3.0f);
}

TEST_F(ArmoryTest, AThirdPersonHeroShowsTheBaseOfItsWeaponKindAndPutsItAwayAtOnce) {
  // Bases in the order Rifle, MachineGun, Bazooka, BasicGun, ShotGun.
  struct Case {
    WeaponType type;
    const char* bases;
  };
  const Case cases[] = {{WeaponType::basicGun, "00010"},   {WeaponType::shotgun, "00001"},
                        {WeaponType::rifle, "10000"},      {WeaponType::grenadeLauncher, "10000"},
                        {WeaponType::machinegun, "01000"}, {WeaponType::bazooka, "00100"}};
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    MainCharacter* hero = MakeHero("Third" + std::to_string(n));
    engine_.BeginBuild();
    // This child is what makes the hero count as third person, so it must exist before the first
    // frame; the ASSERT below confirms it took effect.
    engine::GameObject::Create("ThirdPersonCharacter", &hero->GetTransform());
    engine_.EndBuild();
    const std::string weapon = "T" + std::to_string(n++);
    RegisterWeapon({weapon, c.type});
    hero->weaponTemplateList.push_back({weapon});
    Frames(1);
    ASSERT_TRUE(hero->ThirdPersonCameraEnabled());
    ExpectBasesShown(*hero, c.bases);
    EXPECT_FALSE(Part(*hero, "Bullet")->ActiveSelf()) << "no cartridge in third person";
    hero->haveToGoToGuardState = true;
    // One frame enters leaveWeapon and the next finishes lowering. In first person the same change
    // needs 1 + 4 frames.
    Frames(2);
    EXPECT_EQ(hero->weaponState, WeaponState::takeWeapon) << "lowered in one frame";
    engine::Destroy(&hero->GetGameObject());
    Frames(1);
  }
}
