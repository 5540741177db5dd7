/*
 * Checks which character publishes itself as the shared singleton, and when. Each character's
 * update hook records whether the singleton points to it at that moment, so the entries show both
 * the order of updates and the state each one saw.
 */
#include "kit/foundations/genericmaincharacter.h"

#include "kitfixture.h"

using QVX::Generic::GenericMainCharacter;
using AI = GenericMainCharacter::cAIType;

namespace {
class RecordingCharacter : public GenericMainCharacter {
 public:
  std::vector<std::string>* calls = nullptr;
  void UpdateExtended() override {
    calls->push_back(GetGameObject().Name() + ":" + (GenericSingleton.Get() == this ? "singleton" : "other"));
  }
};
}  // namespace

class MainCharacterBaseTest : public KitTest {
 protected:
  RecordingCharacter* Make(const std::string& name, AI ai) {
    auto* c = engine::GameObject::Create(name)->AddComponent<RecordingCharacter>();
    c->calls = &calls_;
    c->AIType = ai;
    return c;
  }
};

TEST_F(MainCharacterBaseTest, PlayerCharacterPublishesItselfBeforeUpdateExtended) {
  // Hero runs first and publishes itself before its own hook. The enemy and the partner run later
  // in the same frame and must leave that value alone, hence "other" for both.
  Make("Hero", AI::noAI);
  Make("Soldier", AI::enemy);
  Make("Friend", AI::partner);
  Frames(1);
  EXPECT_EQ(calls_, (std::vector<std::string>{"Hero:singleton", "Soldier:other", "Friend:other"}));
}

TEST_F(MainCharacterBaseTest, LastPlayerCharacterToRunWinsAndDestroyReadsAbsent) {
  RecordingCharacter* first = Make("First", AI::noAI);
  RecordingCharacter* second = Make("Second", AI::noAI);
  // Both publish in this frame in creation order, so Second overwrites First.
  Frames(1);
  EXPECT_EQ(GenericMainCharacter::GenericSingleton.Get(), second);
  engine::Destroy(&second->GetGameObject());
  Frames(1);  // the destroy happens at the end of this frame, after both ran
  EXPECT_FALSE(GenericMainCharacter::GenericSingleton);
  // Publishing is repeated each frame, so the surviving character takes the empty singleton back
  // without waking again.
  Frames(1);
  EXPECT_EQ(GenericMainCharacter::GenericSingleton.Get(), first);
}
