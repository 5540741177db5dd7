// The armory's props as the demo level lays them out.
#include <gtest/gtest.h>

#include "kit/combat/explosives/mine.h"
#include "kit/combat/explosives/oilbarrel.h"
#include "kit/combat/maincharacter.h"
#include "kit/combat/pickups/genericreinforcementbox.h"
#include "kit/combat/projectiles/genericphybullet.h"
#include "kit/combat/props/decalhandler.h"
#include "kit/combat/props/enemykillerelement.h"
#include "platform/core/core.h"
#include "platform/input/virtualinput.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "scenes/kit/kitarmoryprops.h"
#include "tests/scenes/kit/kittestscenefixture.h"

using engine::GameObject;
using QVX::Armory::MainCharacter;

class KitArmoryPropsTest : public KitTestSceneTest {
 protected:
  void SetUp() override {
    KitTestSceneTest::SetUp();
    Frames(150);  // past the mines' and barrels' first 2 s
    hero_ = MainCharacter::Singleton.Get();
    ASSERT_NE(hero_, nullptr);
  }
  void TearDown() override {
    // The axis is global state. Without this reset, a walking test that fails halfway would leave
    // the next test's hero walking.
    engine::VirtualInput::SetAxis("Vertical", 0.0f);
    KitTestSceneTest::TearDown();
  }

  MainCharacter* hero_ = nullptr;
};

TEST_F(KitArmoryPropsTest, OneMineSetsOffTheRowAndTheBarrelCatchesFire) {
  auto mines = GameObject::FindObjectsOfType<QVX::Armory::Mine>();
  auto barrels = GameObject::FindObjectsOfType<QVX::Armory::OilBarrel>();
  ASSERT_EQ(mines.size(), 3u);
  ASSERT_EQ(barrels.size(), 1u);
  // Only the first mine is set off by hand. The other two must go through the chain, and all of it
  // has to happen inside this call, as no frame is stepped before the checks.
  mines[0]->Explode("test");
  for (auto* mine : mines) EXPECT_FALSE(mine->GetIsWorking()) << "8 apart, each sets off the next";
  EXPECT_TRUE(barrels[0]->onFire);
  // The barrel is hit for 10 once, though three mines went off. Being told again by another mine
  // of the chain would leave it below 90.
  EXPECT_FLOAT_EQ(barrels[0]->life, 90.0f) << "the chain tells the barrel once";
  EXPECT_FLOAT_EQ(hero_->GetLife(), 100.0f) << "the hero's start is far from the blasts";
  Frames(50 * 20);  // the longest burn
  EXPECT_FALSE(barrels[0]->GetIsWorking());
  EXPECT_FALSE(barrels[0]->onFire);
}

TEST_F(KitArmoryPropsTest, TheWalkAheadTakesTheAmmunitionAndMedicamentBoxes) {
  int taken = 0;
  engine::VirtualInput::SetAxis("Vertical", 1.0f);
  // The walk ends one unit past the medicament box, which is the further of the two, or after 400
  // frames if something blocks the way.
  for (int frame = 0; frame < 50 * 8 && hero_->GetTransform().Position().z < scenes::kKitMedicamentBoxZ + 1.0f;
       ++frame)
    Frames(1);
  engine::VirtualInput::SetAxis("Vertical", 0.0f);
  // A taken box stays in the scene and waits to reappear, so that flag is counted, not missing
  // objects.
  for (auto* box : GameObject::FindObjectsOfType<QVX::Armory::GenericReinforcementBox>())
    taken += box->haveToReappear ? 1 : 0;
  EXPECT_EQ(taken, 2);
  EXPECT_FALSE(log_.ContainsPart("objectTakenSound is NULL"));
}

TEST_F(KitArmoryPropsTest, ABulletOnACrateLeavesAHole) {
  QVX::Armory::DecalHandler* decals = QVX::Armory::DecalHandler::Singleton.Get();
  ASSERT_NE(decals, nullptr);
  ASSERT_EQ(decals->bulletDecalList.size(), 100u);
  // The first bullet of the hero's pool is used directly, with no weapon fired. It is made active
  // first, and the identity rotation leaves its aim unturned.
  GameObject* bullet = hero_->phyBulletList[0].Get();
  bullet->SetActive(true);
  bullet->GetComponent<QVX::Armory::GenericPhyBullet>()->ShootBullet(hero_, hero_->GetActualWeapon(), 4.0f, 0.0f,
                                                                    engine::Quaternion{1, 0, 0, 0});
  Frames(60);
  EXPECT_FALSE(bullet->ActiveSelf()) << "its hit ray found the crate";
  // One hit uses one decal: the index moves from 0 to 1, and decal 0 hangs on the crate, so it
  // would move along with it.
  EXPECT_EQ(decals->actualDecalIndex, 1);
  EXPECT_EQ(decals->bulletDecalList[0]->GetTransform().Parent()->Name(), "TargetCrate");
}

TEST_F(KitArmoryPropsTest, SpikesHurtTheHero) {
  GameObject* spikes = GameObject::Find("Spikes");
  ASSERT_NE(spikes, nullptr);
  // The trigger handler is called directly with a collider of the hero, so the test needs no walk
  // onto the spikes.
  spikes->GetComponent<QVX::Armory::EnemyKillerElement>()->OnTriggerEnter(
      *hero_->GetGameObject().GetComponentInChildren<engine::Collider>());
  EXPECT_FLOAT_EQ(hero_->GetLife(), 90.0f) << "a scene started alone counts as easy";
}

TEST_F(KitArmoryPropsTest, ABulletFlyingIntoAMineSetsItOff) {
  auto mines = GameObject::FindObjectsOfType<QVX::Armory::Mine>();
  ASSERT_FALSE(mines.empty());
  GameObject* bullet = hero_->phyBulletList[0].Get();
  bullet->SetActive(true);
  bullet->GetComponent<QVX::Armory::GenericPhyBullet>()->ShootBullet(hero_, hero_->GetActualWeapon(), 4.0f, 0.0f,
                                                                    engine::Quaternion{1, 0, 0, 0});
  // Straight down onto the first mine from 5 above it.
  const engine::Vector3 above = mines[0]->GetTransform().Position() + engine::Vector3(0, 5, 0);
  // The shot above started at the hero, so the bullet is moved over the mine afterwards. Its
  // lastPosition moves too, or the jump would look like a stretch of flight from the hero to here.
  bullet->GetTransform().SetPosition(above);
  bullet->GetComponent<QVX::Armory::GenericPhyBullet>()->lastPosition = above;
  // At 90 a second the 5 units down take about 0.06 s, well inside the ten frames that follow.
  bullet->GetComponent<engine::Rigidbody>()->SetVelocity({0, -90, 0});
  Frames(10);
  // The bullet meets only the first mine; the rest go off through the chain.
  for (auto* mine : mines) EXPECT_FALSE(mine->GetIsWorking());
}
