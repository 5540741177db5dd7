// The wave arena as authored: its respawners fill the navigation mesh, the handler
// reloads the arena once and counts down, and the heroes switch.
#include <gtest/gtest.h>

#include "kit/combat/enemies/enemyrespawner.h"
#include "kit/combat/enemies/mecanimenemy.h"
#include "kit/combat/maincharacter.h"
#include "kit/combat/mainhud.h"
#include "kit/fieldkit/wavehandler.h"
#include "kit/foundations/kitsceneregistry.h"
#include "platform/core/core.h"
#include "platform/navigation/navmeshagent.h"
#include "platform/ui/text.h"
#include "scenes/kit/kitscenes.h"
#include "scenes/kit/kitwavearena.h"
#include "tests/kit/combat/configfolder.h"

namespace {

using QVX::Fieldkit::WaveHandler;

class WaveArenaTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Debug::SetQuiet(true);
    QVX::Basics::KitSceneRegistry::Clear();
    scenes::RegisterKitScenes();
    ASSERT_TRUE(QVX::Basics::KitSceneRegistry::Boot(scenes::KitWaveArenaIndex));
  }
  void TearDown() override { QVX::Basics::KitSceneRegistry::Clear(); }
  void Frames(int n) { engine_.StepFrames(n, 0.05f); }

  ConfigFolder config_;
  engine::Engine engine_;
  engine::LogCapture log_;
};

TEST_F(WaveArenaTest, TheArenaReloadsOnceThenCountsDownWithSixtyEnemiesOnTheMesh) {
  Frames(30);
  ASSERT_TRUE(WaveHandler::Singleton);
  EXPECT_EQ(WaveHandler::WAVE_STATE, WaveHandler::WaveState::waitingForNext);
  EXPECT_EQ(engine::SceneManager::GetActiveScene().name, "KitWaveArena");
  EXPECT_EQ(WaveHandler::Singleton->actualSceneIndex, 1);
  EXPECT_EQ(engine::GameObject::FindObjectsOfType<WaveHandler>().size(), 1u);
  const auto enemies = engine::GameObject::FindObjectsOfType<QVX::Armory::MecanimEnemy>();
  EXPECT_EQ(enemies.size(), 4u * scenes::KitArenaEnemiesPerRespawner);
  for (QVX::Armory::MecanimEnemy* enemy : enemies) {
    ASSERT_TRUE(enemy->agent);
    EXPECT_TRUE(enemy->agent->IsOnNavMesh());
    EXPECT_EQ(enemy->meatPieces.size(), 4u);
  }
  EXPECT_FALSE(log_.ContainsPart("SetDestination"));
  EXPECT_FALSE(log_.ContainsPart("WARNING"));
  QVX::Armory::MainHUD* hud = QVX::Armory::MainHUD::Singleton.Get();
  ASSERT_NE(hud, nullptr);
  EXPECT_NE(hud->SecondaryMessage->GetText().find("seconds left to next wave"), std::string::npos);
  ASSERT_TRUE(QVX::Armory::MainCharacter::Singleton);
  EXPECT_EQ(QVX::Armory::MainCharacter::Singleton->GetGameObject().Name(), "MainCharacter");
}

}  // namespace
