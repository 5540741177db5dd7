// The wave arena as authored: its respawners fill the navigation mesh, the handler
// reloads the arena once and counts down, and the heroes switch.
#include <gtest/gtest.h>

#include "kit/combat/enemies/enemyrespawner.h"
#include "kit/combat/enemies/mecanimenemy.h"
#include "kit/combat/props/enemykillerelement.h"
#include "kit/combat/genericweapon.h"
#include "kit/combat/maincharacter.h"
#include "kit/combat/mainhud.h"
#include "kit/fieldkit/wavehandler.h"
#include "kit/foundations/basiccounters.h"
#include "kit/foundations/kitsceneregistry.h"
#include "kit/foundations/wearethemaincamera.h"
#include "platform/core/core.h"
#include "platform/input/inputsystem.h"
#include "platform/render/camera.h"
#include "platform/input/virtualinput.h"
#include "platform/navigation/navmeshagent.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/spherecollider.h"
#include "platform/ui/text.h"
#include "scenes/kit/kitscenes.h"
#include "scenes/kit/kitwavearena.h"
#include "tests/scenes/kit/kitwavearenafixture.h"

namespace {

using QVX::Fieldkit::WaveHandler;

// Runs in the arena fixture's frames of 0.05 s, so the 30 frames that open each test are 1.5 s.
class WaveArenaTest : public WaveArenaFixture {
 protected:
  // One press of C, the switch to the next hero; the hero now played.
  QVX::Armory::MainCharacter* SwitchHero() {
    // The key is released for a frame before returning, so that calling this twice gives two
    // separate presses.
    Device().SetKey(engine::KeyCode::C, true);
    Frames(1);
    Device().SetKey(engine::KeyCode::C, false);
    Frames(1);
    return QVX::Armory::MainCharacter::Singleton.Get();
  }
};

TEST_F(WaveArenaTest, TheArenaReloadsOnceThenCountsDownWithSixtyEnemiesOnTheMesh) {
  Frames(30);
  ASSERT_TRUE(WaveHandler::Singleton);
  EXPECT_EQ(WaveHandler::WAVE_STATE, WaveHandler::WaveState::waitingForNext);
  EXPECT_EQ(engine::SceneManager::GetActiveScene().name, "KitWaveArena");
  // Exactly one reload is expected, and the next check wants a single handler afterwards: neither
  // a second copy from the rebuilt scene nor none at all.
  EXPECT_EQ(WaveHandler::Singleton->actualSceneIndex, 1);
  EXPECT_EQ(engine::GameObject::FindObjectsOfType<WaveHandler>().size(), 1u);
  const auto enemies = engine::GameObject::FindObjectsOfType<QVX::Armory::MecanimEnemy>();
  // Four respawners each fill their quota, so 15 per respawner gives the 60 of the test's name.
  EXPECT_EQ(enemies.size(), 4u * scenes::KitArenaEnemiesPerRespawner);
  for (QVX::Armory::MecanimEnemy* enemy : enemies) {
    ASSERT_TRUE(enemy->agent);
    EXPECT_TRUE(enemy->agent->IsOnNavMesh());
    EXPECT_EQ(enemy->meatPieces.size(), 4u);
  }
  // The log has been captured since before the boot, so this covers the first load and the reload
  // as well as the countdown.
  EXPECT_FALSE(log_.ContainsPart("SetDestination"));
  EXPECT_FALSE(log_.ContainsPart("WARNING"));
  QVX::Armory::MainHUD* hud = QVX::Armory::MainHUD::Singleton.Get();
  ASSERT_NE(hud, nullptr);
  EXPECT_NE(hud->SecondaryMessage->GetText().find("seconds left to next wave"), std::string::npos);
  ASSERT_TRUE(QVX::Armory::MainCharacter::Singleton);
  EXPECT_EQ(QVX::Armory::MainCharacter::Singleton->GetGameObject().Name(), "MainCharacter");
}

TEST_F(WaveArenaTest, FifteenZombiesSpawnedInOneSpotKeepTheirRagdollsOffWhereTheyWereBuilt) {
  Frames(30);
  const auto enemies = engine::GameObject::FindObjectsOfType<QVX::Armory::MecanimEnemy>();
  ASSERT_FALSE(enemies.empty());
  // Zombies spawned on one spot overlap, and live ragdoll bodies would shove each other's bones
  // apart. So each bone must be kinematic, have its collider off and still sit at its built
  // height.
  for (QVX::Armory::MecanimEnemy* enemy : enemies) {
    ASSERT_TRUE(enemy->Character);
    for (const auto& [bone, height] : {std::pair{"Spine", 1.0f}, std::pair{"Head", 1.6f}}) {
      engine::Transform* t = enemy->Character->GetTransform().Find(bone);
      ASSERT_NE(t, nullptr) << bone;
      // Compared in local space, so it does not matter where the zombie stands or which way it
      // faces.
      EXPECT_LT(engine::Vec3::Distance(t->LocalPosition(), {0.0f, height, 0.0f}), 1e-4f) << bone;
      EXPECT_TRUE(t->GetGameObject().GetComponent<engine::Rigidbody>()->IsKinematic()) << bone;
      EXPECT_FALSE(t->GetGameObject().GetComponent<engine::SphereCollider>()->Enabled()) << bone;
    }
  }
}

TEST_F(WaveArenaTest, AZombiesMeleeTriggerHurtsTheHeroWhoWalksIntoIt) {
  Frames(30);
  QVX::Armory::MainCharacter* hero = QVX::Armory::MainCharacter::Singleton.Get();
  ASSERT_NE(hero, nullptr);
  const auto enemies = engine::GameObject::FindObjectsOfType<QVX::Armory::MecanimEnemy>();
  ASSERT_FALSE(enemies.empty());
  QVX::Armory::MecanimEnemy* zombie = enemies.front();
  ASSERT_TRUE(zombie->killerElement);
  const engine::Vector3 reach = zombie->killerElement->GetTransform().Position();
  hero->GetTransform().SetPosition({reach.x, hero->GetTransform().Position().y, reach.z + 2.0f});
  engine::VirtualInput::SetAxis("Vertical", -1.0f);  // backs into the trigger
  // Stops at the first loss of life, or after 40 frames (2 s) if nothing hurts him.
  for (int i = 0; i < 40 && hero->GetLife() >= 100.0f; ++i) {
    // Read afresh each frame because the trigger moves with the zombie; the hero is set down 0.3 m
    // from it and keeps his own height.
    const engine::Vector3 r = zombie->killerElement->GetTransform().Position();
    hero->GetTransform().SetPosition({r.x, hero->GetTransform().Position().y, r.z + 0.3f});
    Frames(1);
  }
  engine::VirtualInput::SetAxis("Vertical", 0.0f);
  EXPECT_LT(hero->GetLife(), 100.0f);
}

TEST_F(WaveArenaTest, TheHeroSwitchedToAimsWithItsOwnCamera) {
  Frames(30);
  QVX::Armory::MainCharacter* first = QVX::Armory::MainCharacter::Singleton.Get();
  ASSERT_NE(first, nullptr);
  // Two heroes take turns: the first press must give the other one, the second must bring back the
  // one the test began with.
  for (int press = 0; press < 2; ++press) {
    QVX::Armory::MainCharacter* hero = SwitchHero();
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(hero == first, press == 1);
    EXPECT_EQ(hero->GetGameObject().Name(), "MainCharacter");
    EXPECT_EQ(QVX::Basics::WeAreTheMainCamera::RealCamera(), hero->FirstPersonCamera->GetComponent<engine::Camera>());
  }
}

TEST_F(WaveArenaTest, TheArmedHeroShootsAZombieDownAndTheKillCounts) {
  Frames(30);
  QVX::Armory::MainCharacter* hero = QVX::Armory::MainCharacter::Singleton.Get();
  ASSERT_NE(hero, nullptr);
  ASSERT_FALSE(hero->weaponList.empty());
  QVX::Armory::MecanimEnemy* zombie = engine::GameObject::FindObjectsOfType<QVX::Armory::MecanimEnemy>().front();
  // The counter is static, so only its change is compared. A kill counted twice would fail just
  // like one not counted.
  const int before = QVX::Basics::BasicCounters::NUM_KILLED_ENEMIES_SINCE_START;
  for (int i = 0; i < 400 && !zombie->GetDead(); ++i) {
    // The zombie held 6 m ahead of the hero's eyes, the hero firing.
    engine::Transform& eyes = hero->FirstPersonCamera->GetTransform();
    // Placed again every frame, so neither the zombie's walking nor a turn of the hero spoils the
    // aim. Lowering it by 0.9 m makes the line of sight pass 0.9 m above the zombie's origin.
    zombie->GetTransform().SetPosition(eyes.Position() + eyes.Forward() * 6.0f - engine::Vector3(0, 0.9f, 0));
    hero->ForceShoot();
    Frames(1);
  }
  EXPECT_TRUE(zombie->GetDead());
  EXPECT_EQ(QVX::Basics::BasicCounters::NUM_KILLED_ENEMIES_SINCE_START, before + 1);
}

TEST_F(WaveArenaTest, AZombieOnTheGroundIsHitByAShotAtEyeLevel) {
  Frames(30);
  QVX::Armory::MainCharacter* hero = QVX::Armory::MainCharacter::Singleton.Get();
  ASSERT_NE(hero, nullptr);
  QVX::Armory::MecanimEnemy* zombie = engine::GameObject::FindObjectsOfType<QVX::Armory::MecanimEnemy>().front();
  // Gives up after 400 frames, 20 s of game time, so a shot that never lands fails the test
  // instead of hanging it.
  for (int i = 0; i < 400 && !zombie->GetDead(); ++i) {
    // The zombie stands on the ground 8 m ahead; the hero looks level.
    engine::Transform& eyes = hero->FirstPersonCamera->GetTransform();
    engine::Vector3 at = eyes.Position() + eyes.Forward() * 8.0f;
    // Here the height does not follow the eyes: the zombie's origin is at ground level, so the
    // shot has to meet the body at the hero's real eye height.
    at.y = 0.0f;
    zombie->GetTransform().SetPosition(at);
    hero->ForceShoot();
    Frames(1);
  }
  EXPECT_TRUE(zombie->GetDead());
}

TEST_F(WaveArenaTest, TheHeroSwitchedToTakesTheAmmunitionBox) {
  Frames(30);
  QVX::Armory::MainCharacter* hero = SwitchHero();
  ASSERT_NE(hero, nullptr);
  // Emptied after the switch, so it is the new hero's weapons that must be refilled.
  for (const auto& weapon : hero->weaponList) weapon->ActualBullets = 0;
  engine::GameObject* box = engine::GameObject::Find("AmmunitionBox");
  ASSERT_NE(box, nullptr);
  engine::VirtualInput::SetAxis("Vertical", 1.0f);
  for (int i = 0; i < 100 && hero->GetActualWeaponActualBullets() == 0; ++i) {
    const engine::Vector3 b = box->GetTransform().Position();
    // Set 0.6 m short of the box in z each frame, with the axis held forward so that his own step
    // carries him towards it.
    hero->GetTransform().SetPosition({b.x, hero->GetTransform().Position().y, b.z - 0.6f});
    Frames(1);
  }
  engine::VirtualInput::SetAxis("Vertical", 0.0f);
  // The loop above watches only the weapon in hand; this asks that the box filled each weapon to
  // its maximum.
  for (const auto& weapon : hero->weaponList) EXPECT_EQ(weapon->ActualBullets, weapon->MaxBullets);
}

}  // namespace
