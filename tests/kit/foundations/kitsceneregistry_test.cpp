/*
 * Checks that the kit keeps its own scene list and copies it into the engine only when asked,
 * through Boot or InstallInto. A clash with a foreign scene stops the whole installation.
 */
#include "kit/foundations/kitsceneregistry.h"

#include "kitfixture.h"

using QVX::Basics::KitSceneRegistry;

// The list is static and outlives each test's engine, so it is emptied on both sides of a test.
class KitSceneRegistryTest : public KitTest {
 protected:
  void SetUp() override { KitSceneRegistry::Clear(); }
  void TearDown() override { KitSceneRegistry::Clear(); }
};

TEST_F(KitSceneRegistryTest, RegisteringLeavesTheEngineListAlone) {
  KitSceneRegistry::Register(0, "KitBoot", [] {});
  EXPECT_TRUE(engine_.SceneRegistry().empty());
  EXPECT_EQ(KitSceneRegistry::Scenes().at(0).name, "KitBoot");
}

TEST_F(KitSceneRegistryTest, BootInstallsAndLoadsTheKitsOwnIndexZero) {
  KitSceneRegistry::Register(0, "KitBoot", [] { engine::GameObject::Create("BootObject"); });
  KitSceneRegistry::Register(2, "KitLevel", [] {});
  ASSERT_TRUE(KitSceneRegistry::Boot());
  Frames(1);
  EXPECT_EQ(engine::SceneManager::GetActiveScene().name, "KitBoot");
  EXPECT_NE(engine::GameObject::Find("BootObject"), nullptr);
  EXPECT_EQ(engine_.FindSceneIndex("KitLevel"), 2);
  EXPECT_TRUE(KitSceneRegistry::InstallInto(engine_)) << "installing twice keeps the kit scenes";
}

TEST_F(KitSceneRegistryTest, NeverReplacesAnotherScene) {
  engine_.RegisterScene(0, "GameBoot", [] {});
  KitSceneRegistry::Register(0, "KitBoot", [] {});
  KitSceneRegistry::Register(1, "KitMenu", [] {});
  // Index 1 is free, but it must stay free as well: a half-installed kit would be worse to detect
  // than none.
  EXPECT_FALSE(KitSceneRegistry::InstallInto(engine_));
  EXPECT_TRUE(log_.ContainsPart("build index 0 is already taken"));
  EXPECT_EQ(engine_.SceneRegistry().at(0).name, "GameBoot");
  EXPECT_EQ(engine_.SceneRegistry().count(1), 0u) << "refused as a whole";
}

TEST_F(KitSceneRegistryTest, BootWithoutThatSceneIsRefused) {
  EXPECT_FALSE(KitSceneRegistry::Boot(3));
  EXPECT_TRUE(log_.Contains("KitSceneRegistry: no kit scene at build index 3"));
  // A negative build index is dropped at registration.
  KitSceneRegistry::Register(-1, "Bad", [] {});
  EXPECT_TRUE(KitSceneRegistry::Scenes().empty());
}
