/*
 * Tests a weapon's shot sounds, muzzle flash and bullet count. Each weapon with a clip owns a
 * SoundPool of 24 audio sources that it plays in turn, so that quick shots overlap without cutting
 * each other off. The sources of weapons that use the same clip sit on shared holder objects in
 * the scene. A shot shows the flash for a short time, which the test follows frame by frame.
 */
#include "kit/combat/genericweapon.h"

#include "armoryfixture.h"
#include "kit/combat/soundpool.h"
#include "platform/audio/audiosource.h"

using QVX::Armory::GenericWeapon;
using QVX::Armory::MainCharacter;
using QVX::Armory::SoundPool;

TEST_F(ArmoryTest, TheTwentyFifthShotRestartsTheFirstSource) {
  engine::AudioClip bang{"Bang", 2.0f};
  MainCharacter* hero = MakeArmedHero({{"AK", WeaponType::rifle, 30, 1, 0.0f, false, &bang}});
  SoundPool* pool = hero->GetActualWeapon()->ShootSoundPool();
  ASSERT_EQ(pool->audioSourceList.size(), 24u);
  for (int shot = 0; shot < 24; ++shot) {
    hero->PlayWeaponShootSound();
    // A 2 s clip spans 16 frames, so up to 16 sources sound together and 24 leave some to spare.
    Frames(1);  // 3 s of shots: each 2 s sound overlaps the next ones
  }
  engine::AudioSource* first = pool->audioSourceList[0].Get();
  EXPECT_FALSE(first->IsPlaying()) << "the first sound has ended by now";
  EXPECT_TRUE(pool->audioSourceList[23]->IsPlaying());
  // The index names the source for the next shot. After entry 23 it wraps to 0, which makes shot
  // 25 use the first source again.
  EXPECT_EQ(pool->actualPoolIndex, 0);
  hero->PlayWeaponShootSound();
  EXPECT_TRUE(first->IsPlaying());
  EXPECT_FLOAT_EQ(first->Time(), 0.0f) << "restarted from the beginning";
  EXPECT_EQ(pool->actualPoolIndex, 1);
}

TEST_F(ArmoryTest, TwoWeaponsWithOneClipShareOneGroupOfTwentyFourHolders) {
  engine::AudioClip bang{"Bang", 0.5f};
  MainCharacter* hero = MakeArmedHero({{"AK", WeaponType::rifle, 30, 1, 0.0f, false, &bang},
                                       {"AK2", WeaponType::rifle, 30, 1, 0.0f, false, &bang}});
  engine::GameObject* pools = engine::GameObject::Find("_SOUND_POOLS");
  ASSERT_NE(pools, nullptr);
  ASSERT_EQ(pools->GetTransform().ChildCount(), 1);
  engine::Transform* group = pools->GetTransform().GetChild(0);
  EXPECT_EQ(group->GetGameObject().Name(), "Bang_Pool");
  ASSERT_EQ(group->ChildCount(), 24);
  for (int i = 0; i < 24; ++i) {
    engine::GameObject& holder = group->GetChild(i)->GetGameObject();
    EXPECT_EQ(holder.Name(), "Bang_pool_" + std::to_string(i + 1));
    const auto sources = holder.GetComponents<engine::AudioSource>();
    // A holder carries one source for each weapon, in weapon order. Shots of one weapon thus never
    // restart a sound of the other, although both share the holder.
    ASSERT_EQ(sources.size(), 2u);
    EXPECT_EQ(sources[0], hero->weaponList[0]->ShootSoundPool()->audioSourceList[static_cast<size_t>(i)].Get());
    EXPECT_EQ(sources[1], hero->weaponList[1]->ShootSoundPool()->audioSourceList[static_cast<size_t>(i)].Get());
    // Otherwise the sources could sound as soon as the scene starts, before any shot.
    EXPECT_FALSE(sources[0]->PlayOnAwake());
  }
}

TEST_F(ArmoryTest, AWeaponWithoutAClipWarnsOnceAndFiresSilently) {
  MainCharacter* hero = MakeArmedHero({{"Mute", WeaponType::rifle}});
  EXPECT_EQ(log_.Count("WARNING: You need a clip sound for this weapon: Mute"), 1);
  // The pool itself still exists, only without sources, so a shot has to cope with an empty list.
  // It costs a bullet all the same.
  EXPECT_TRUE(hero->GetActualWeapon()->ShootSoundPool()->audioSourceList.empty());
  hero->ShootSimpleBullets("test");
  EXPECT_EQ(hero->GetActualWeaponActualBullets(), 29);
}

TEST_F(ArmoryTest, TheFlashShowsForTwoTenthsOfASecondTurnedAtRandom) {
  MainCharacter* hero = MakeArmedHero({{"AK", WeaponType::rifle}});
  GenericWeapon* weapon = hero->GetActualWeapon();
  engine::GameObject* flash = weapon->WeaponFlash();
  ASSERT_NE(flash, nullptr);
  Frames(1);
  EXPECT_FALSE(flash->ActiveSelf());
  const engine::Quaternion before = flash->GetTransform().LocalRotation();
  weapon->NewShoot(hero);
  EXPECT_TRUE(flash->ActiveSelf());
  EXPECT_EQ(weapon->linkedMainCharacter.Get(), hero);
  EXPECT_NE(flash->GetTransform().LocalRotation(), before) << "turned about its up axis";
  // The up axis still points straight up, so the turn was about that axis alone and the flash does
  // not tilt.
  EXPECT_FLOAT_EQ(flash->GetTransform().Up().y, 1.0f);
  Frames(1);
  EXPECT_TRUE(flash->ActiveSelf()) << "0.2 s left at the frame's start";
  Frames(1);
  EXPECT_TRUE(flash->ActiveSelf()) << "0.075 s left";
  // The timer falls 0.2, 0.075, -0.05, and a frame hides the flash only when it starts with the
  // time used up. That is why the third frame does it and not the second.
  Frames(1);
  EXPECT_FALSE(flash->ActiveSelf());
  weapon->NewShoot(hero);
  weapon->GetGameObject().SetActive(false);
  EXPECT_FALSE(flash->ActiveSelf()) << "a weapon put away hides its flash";
}

TEST_F(ArmoryTest, ReloadOneNeverOverfillsAndCartridgesNeverGoNegative) {
  MainCharacter* hero = MakeArmedHero({{"AK", WeaponType::rifle, 3}});
  GenericWeapon* weapon = hero->GetActualWeapon();
  // The magazine of 3 is full, so nothing is added.
  weapon->ReloadOne();
  EXPECT_EQ(weapon->ActualBullets, 3);
  weapon->ActualBullets = 0;
  // At 0 the count stays at 0 instead of going to -1; with -1 the later ReloadOne would give 0 and
  // not 1.
  weapon->DecreaseActualWeaponActualBullets("test");
  EXPECT_EQ(weapon->ActualBullets, 0);
  EXPECT_TRUE(weapon->GetWeNeedAmmo());
  weapon->ReloadOne();
  EXPECT_EQ(weapon->ActualBullets, 1);
}
