/*
 * Tests the play area that sends the player's hero back to his base when he crosses its border.
 * The fixture puts the hero far from his base, and the tests call OnTriggerExit and OnTriggerEnter
 * directly instead of moving colliders. One flag, onExitMode, chooses which of the two calls
 * reacts. The position and the log then show whether ReposionatePlayerToBase was reached.
 */
#include "kit/combat/gameplayareadelimiter.h"

#include "herofixture.h"
#include "platform/physics/boxcollider.h"
#include "platform/physics/charactercontroller.h"

using engine::Vector3;
using QVX::Armory::GamePlayAreaDelimiter;
using QVX::Armory::MainCharacter;
using AI = QVX::Generic::GenericMainCharacter::cAIType;

class PlayAreaTest : public HeroTest {
 protected:
  void SetUp() override {
    hero_ = MakeHero();
    body_ = hero_->GetGameObject().AddComponent<engine::CharacterController>();
    stranger_ = engine::GameObject::Create("Crate")->AddComponent<engine::BoxCollider>();
    area_ = engine::GameObject::Create("Area")->AddComponent<GamePlayAreaDelimiter>();
    // The hero refuses to be sent back until more than 1 s has passed. Eight frames are exactly 1
    // s and still too early, so nine are run.
    Frames(9);  // past the hero's first second
    hero_->GetTransform().SetPosition({80, 1, 80});
  }
  QVX::Armory::MainCharacter* hero_ = nullptr;
  engine::CharacterController* body_ = nullptr;
  engine::BoxCollider* stranger_ = nullptr;
  GamePlayAreaDelimiter* area_ = nullptr;
};

TEST_F(PlayAreaTest, LeavingTheAreaSendsTheHeroBack) {
  area_->OnTriggerExit(*stranger_);
  EXPECT_EQ(hero_->GetTransform().Position(), Vector3(80, 1, 80)) << "only the hero is sent back";
  area_->OnTriggerEnter(*body_);
  EXPECT_EQ(hero_->GetTransform().Position(), Vector3(80, 1, 80)) << "entering is fine in exit mode";
  area_->OnTriggerExit(*body_);
  EXPECT_EQ(hero_->GetTransform().Position(), Vector3(3, 1, -2));
  EXPECT_TRUE(log_.Contains("ReposionatePlayerToBase in GamePlayAreaDelimiter Area leaving"));
}

TEST_F(PlayAreaTest, EnterModeSendsBackOnEntering) {
  area_->onExitMode = false;
  area_->OnTriggerExit(*body_);
  EXPECT_EQ(hero_->GetTransform().Position(), Vector3(80, 1, 80));
  area_->OnTriggerEnter(*body_);
  EXPECT_EQ(hero_->GetTransform().Position(), Vector3(3, 1, -2));
}

TEST_F(PlayAreaTest, WithoutAPlayerHeroASoldiersBodyCrossingDoesNothing) {
  MainCharacter* soldier = MakeHero("Soldier", AI::enemy);
  auto* soldierBody = soldier->GetGameObject().AddComponent<engine::CharacterController>();
  Frames(9);
  soldier->GetTransform().SetPosition({50, 1, 50});
  // hero_ and body_ are plain pointers and must not be used after this.
  engine::Destroy(&hero_->GetGameObject());
  Frames(1);
  ASSERT_FALSE(MainCharacter::Singleton);
  area_->OnTriggerExit(*soldierBody);
  EXPECT_EQ(soldier->GetTransform().Position(), Vector3(50, 1, 50));
  // ReposionatePlayerToBase writes its log line even when it refuses to move the hero, so the
  // missing text shows that it was not called at all.
  EXPECT_FALSE(log_.ContainsPart("ReposionatePlayerToBase"));
}
