/*
 * Plays the armory's hero in the kit's test scene through mouse, wheel and touch input. The
 * fixture boots the scene, lets it settle for half a second and keeps the hero singleton. One test
 * walks through the whole weapon list, waiting for each weapon to come up, firing it for a second
 * and scrolling to the next. Projectiles come from pools on the hero, so a launch shows as one
 * more working member of a pool. The other test taps the HUD's bullet time button by finger.
 */
#include <gtest/gtest.h>

#include <string>

#include "kit/combat/maincharacter.h"
#include "kit/combat/projectiles/phyexplosiveprojectile.h"
#include "kit/foundations/kitsceneregistry.h"
#include "platform/core/core.h"
#include "platform/input/inputsystem.h"
#include "platform/ui/screen.h"
#include "scenes/kit/kitarmory.h"
#include "scenes/kit/kitscenes.h"
#include "scenes/kit/kittestscene.h"
#include "tests/kit/combat/configfolder.h"
#include "tests/scenes/kit/kitscenefixture.h"

using QVX::Armory::MainCharacter;

class KitArmoryTest : public KitSceneTest {
 protected:
  KitArmoryTest() : KitSceneTest(1.0f / 60.0f) {}
  void SetUp() override {
    ASSERT_TRUE(Boot(scenes::KitTestSceneIndex));
    Frames(30);
    hero_ = MainCharacter::Singleton.Get();
    ASSERT_NE(hero_, nullptr);
  }

  // Waits, as a player does, until the weapon in hand is up.
  void UntilRaised() {
    using State = MainCharacter::WeaponState;
    // Two seconds at most. Lowering, raising and the return to the guard state must all be over,
    // since a weapon still moving might ignore the trigger.
    for (int i = 0; i < 120; ++i) {
      if (hero_->weaponState != State::leaveWeapon && hero_->weaponState != State::takeWeapon &&
          !hero_->haveToGoToGuardState)
        return;
      Frames(1);
    }
    ADD_FAILURE() << "the weapon was not raised";
  }

  // Adds up the pool members that are in flight. Empty handles and objects without the projectile
  // component count as zero.
  static int Working(const std::vector<engine::Handle<engine::GameObject>>& pool) {
    int n = 0;
    for (const auto& o : pool)
      if (auto* p = o ? o->GetComponent<QVX::Armory::PhyExplosiveProjectile>() : nullptr) n += p->GetIsWorking();
    return n;
  }

  MainCharacter* hero_ = nullptr;
};

TEST_F(KitArmoryTest, EveryWeaponOfTheWheelFiresItsOwnProjectiles) {
  ASSERT_EQ(hero_->weaponList.size(), std::size(scenes::kKitWeapons));
  EXPECT_EQ(hero_->phyBulletList.size(), 40u);
  EXPECT_EQ(hero_->phyGrenadeList.size(), 9u);
  EXPECT_EQ(hero_->misilList.size(), 4u);
  for (size_t i = 0; i < hero_->weaponList.size(); ++i) {
    SCOPED_TRACE(scenes::kKitWeapons[i]);
    ASSERT_EQ(hero_->GetSelectedWeaponName(), scenes::kKitWeapons[i]);
    UntilRaised();
    const int before = hero_->GetActualWeaponActualBullets();
    // Projectiles of the previous weapon may still be working, so the launch is judged against
    // these counts and not against zero.
    const int grenades = Working(hero_->phyGrenadeList), misils = Working(hero_->misilList);
    bool launched = false;
    Device().SetMouseButton(0, true);
    for (int frame = 0; frame < 60; ++frame) {
      Frames(1);
      // Checked on each frame, because a projectile may go off and return to its pool before the
      // second is over.
      launched = launched || Working(hero_->phyGrenadeList) > grenades || Working(hero_->misilList) > misils;
    }
    Device().SetMouseButton(0, false);
    Frames(1);
    EXPECT_LT(hero_->GetActualWeaponActualBullets(), before) << "a second of fire spends cartridges";
    const bool throws = hero_->GetBazookaSelected() || hero_->GetGrenadeLauncherSelected();
    EXPECT_TRUE(!throws || launched) << "the shoot clip lets the projectile leave";
    // One notch of the wheel selects the next weapon, whose name the next pass checks against the
    // list.
    Device().AddScroll({0.0f, 1.0f});
    Frames(1);
  }
  EXPECT_FALSE(log_.ContainsPart("NOTE -> phy"));
}

TEST_F(KitArmoryTest, TheHudsBulletTimeButtonTogglesIt) {
  engine::GameObject* button = engine::GameObject::Find("BulletTime");
  ASSERT_NE(button, nullptr);
  const engine::Vector3 p = button->GetTransform().Position();
  Device().BeginTouch(3, {p.x * static_cast<float>(engine::Screen::Width()),
                          p.y * static_cast<float>(engine::Screen::Height())});
  Frames(1);
  Device().EndTouch(3);
  Frames(1);
  EXPECT_TRUE(hero_->GetBulletTimeEnabled());
}
