/*
 * Checks the combat helpers that look things up in the scene: the difficulty factor, the searches
 * from a child up to its hero or enemy, and the message shortcut. The factor and the message are
 * first asked for while the object they depend on is absent, then again once it exists. That order
 * matters, since adding the connector or the HUD earlier would skip the fallback.
 */
#include "kit/combat/basicfunctions.h"

#include "herofixture.h"
#include "kit/foundations/genericenemybase.h"
#include "kit/foundations/sceneconnector.h"

using QVX::Armory::BasicFunctions;
using QVX::Generic::GenericSceneConfiguration;
using Difficulty = GenericSceneConfiguration::Difficulty;

TEST_F(HeroTest, DifficultyMultiplierNeedsAConnector) {
  // The mode is class-wide, so it is put back at the end. The checks between are EXPECT, which
  // carry on after a failure, so the restore is still reached.
  const Difficulty saved = GenericSceneConfiguration::DIFFICULTY_MODE;
  GenericSceneConfiguration::DIFFICULTY_MODE = Difficulty::hard;
  EXPECT_FLOAT_EQ(BasicFunctions::GetDifficultyMultiplier(), 1.0f) << "a scene started on its own";
  engine::GameObject::Create("Connector")->AddComponent<QVX::Generic::SceneConnector>();
  Frames(1);
  const std::pair<Difficulty, float> cases[] = {{Difficulty::easy, 1.0f}, {Difficulty::medium, 2.0f}, {Difficulty::hard, 4.0f}};
  for (const auto& [mode, factor] : cases) {
    GenericSceneConfiguration::DIFFICULTY_MODE = mode;
    EXPECT_FLOAT_EQ(BasicFunctions::GetDifficultyMultiplier(), factor);
  }
  GenericSceneConfiguration::DIFFICULTY_MODE = saved;
}

TEST_F(HeroTest, ParentLookupsAndHudShortcut) {
  QVX::Armory::MainCharacter* hero = MakeHero();
  engine::Transform* camera = hero->GetTransform().FindDeep("FirstPersonCamera");
  ASSERT_NE(camera, nullptr);
  EXPECT_EQ(BasicFunctions::GetParentMainCharacter(camera), hero);
  // The same start point under a hero must give null when an enemy is asked for.
  EXPECT_EQ(BasicFunctions::GetParentGenericEnemyBase(camera), nullptr);
  auto* enemy = engine::GameObject::Create("Enemy")->AddComponent<QVX::Generic::GenericEnemyBase>();
  engine::GameObject* head = engine::GameObject::Create("Head", &enemy->GetTransform());
  EXPECT_EQ(BasicFunctions::GetParentGenericEnemyBase(&head->GetTransform()), enemy);
  BasicFunctions::ShowBasicMessage("no HUD yet", 2.0f);  // nothing happens
  auto* hud = MakeHud();
  BasicFunctions::ShowBasicMessage("HELLO", 3.0f);
  EXPECT_EQ(MessageOf(*hud), "HELLO");
}
