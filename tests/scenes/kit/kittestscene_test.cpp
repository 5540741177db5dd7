/*
 * Checks the demo level once it has booted alone: the hero is complete and standing, walks when
 * the vertical axis is pushed, and time stops while the pause flag is set. The fixture boots the
 * scene, and each test then steps frames so that input and flags can take effect before it reads
 * the result.
 */
#include <gtest/gtest.h>

#include "kit/combat/maincharacter.h"
#include "kit/foundations/genericsceneconfiguration.h"
#include "kit/foundations/kitsceneregistry.h"
#include "kit/foundations/wearethemaincamera.h"
#include "platform/core/core.h"
#include "platform/input/virtualinput.h"
#include "platform/physics/charactercontroller.h"
#include "platform/render/camera.h"
#include "scenes/kit/kitscenes.h"
#include "scenes/kit/kittestscene.h"
#include "tests/scenes/kit/kittestscenefixture.h"

using QVX::Armory::MainCharacter;


TEST_F(KitTestSceneTest, BootsWithTheHeroOnTheGround) {
  Frames(50);
  EXPECT_EQ(engine::SceneManager::GetActiveScene().buildIndex, scenes::KitTestSceneIndex);
  EXPECT_EQ(engine::SceneManager::GetActiveScene().name, "KitTestScene");
  MainCharacter* hero = MainCharacter::Singleton.Get();
  ASSERT_NE(hero, nullptr);
  EXPECT_FALSE(hero->needsToBeLoaded);
  EXPECT_TRUE(hero->GetGameObject().ActiveInHierarchy()) << "every part was found";
  EXPECT_FALSE(log_.ContainsPart("WARNING"));
  EXPECT_TRUE(hero->GetGameObject().GetComponent<engine::CharacterController>()->IsGrounded());
  EXPECT_FALSE(hero->GetDeadState());
  EXPECT_FLOAT_EQ(hero->GetLife(), 100.0f);
  EXPECT_EQ(QVX::Basics::WeAreTheMainCamera::RealCamera(),
            hero->FirstPersonCamera->GetComponent<engine::Camera>());
  EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);
  EXPECT_FLOAT_EQ(engine::Time::FixedDeltaTime(), 0.02f);
}

TEST_F(KitTestSceneTest, HeroWalksWithTheVerticalAxis) {
  Frames(25);
  MainCharacter* hero = MainCharacter::Singleton.Get();
  ASSERT_NE(hero, nullptr);
  const engine::Vector3 start = hero->GetTransform().Position();
  engine::VirtualInput::SetAxis("Vertical", 1.0f);
  Frames(50);  // one second at walking speed
  engine::VirtualInput::SetAxis("Vertical", 0.0f);
  const engine::Vector3 end = hero->GetTransform().Position();
  // Moving more than 3 m along z with at most 0.05 m of drift in x shows that he walks straight
  // ahead, not just that he moves.
  EXPECT_GT(end.z - start.z, 3.0f);
  EXPECT_NEAR(end.x, start.x, 0.05f);
  EXPECT_FALSE(hero->GetDeadState());
}

TEST_F(KitTestSceneTest, PauseStopsPhysicsAndTime) {
  Frames(25);
  // The flag is static and outlives this test's engine, so it must be false again by the end. The
  // checks between are non-fatal, so the reset runs even when one fails. Time follows the flag
  // only after a frame is stepped.
  QVX::Generic::GenericSceneConfiguration::PAUSE_MODE = true;
  Frames(1);
  EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.0f);
  EXPECT_FLOAT_EQ(engine::Time::FixedDeltaTime(), 0.0f);
  QVX::Generic::GenericSceneConfiguration::PAUSE_MODE = false;
  Frames(1);
  EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);
}
