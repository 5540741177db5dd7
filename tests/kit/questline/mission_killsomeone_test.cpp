// Killing the listed enemies: they are brought back at their places with minimap
// indicators, the count left shows, the last kill finishes the mission four seconds
// later, and a listed pedestrian's death fails it.
#include "kit/questline/mission_killsomeone.h"

#include "kit/combat/maincharacter.h"
#include "kit/crowdsim/genericindividual.h"
#include "questlinefixture.h"

using QVX::Questline::Mission_KillSomeone;

// Follows a kill mission through its enemies, its pedestrian and their minimap indicators. Make
// builds the scene, two enemies and a pedestrian, hands them to the mission in its lists and runs
// one frame, after which all three are hidden. Starting the mission brings them out, and the tests
// then kill them directly and watch the count, the indicators and the state. Both success and
// failure hide the enemies again.
class KillTest : public QuestlineTest {
 protected:
  Mission_KillSomeone* Make() {
    MakeScene();
    for (int i = 0; i < 2; ++i) {
      enemies_.push_back(MakeHero("Enemy" + std::to_string(i), QVX::Generic::GenericMainCharacter::cAIType::enemy));
      // The enemies stand at x 0 and x 5; the second place is the one the first test expects to be
      // restored.
      enemies_.back()->GetTransform().SetPosition({5.0f * static_cast<float>(i), 1.0f, 20.0f});
    }
    engine_.BeginBuild();
    pedestrian_ = engine::GameObject::Create("Pedestrian")->AddComponent<QVX::Crowdsim::GenericIndividual>();
    engine_.EndBuild();
    auto* m = MakeMission<Mission_KillSomeone>("Kill", 0, [&](Mission_KillSomeone& k) {
      for (auto* e : enemies_) k.enemyList.emplace_back(e);
      k.crowdList.emplace_back(pedestrian_);
    });
    Frames(1);
    return m;
  }
  // Returns a count, not a yes or no, so an indicator added twice would show up as 2.
  static int Indicators(const QVX::Armory::MainCharacter* e) {
    return static_cast<int>(e->GetGameObject().GetComponents<QVX::Fieldkit::MiniMapIndicator>().size());
  }
  // True only if both enemies and the pedestrian are hidden; a single visible one makes it false.
  bool AllHidden() const {
    for (auto* e : enemies_)
      if (e->GetGameObject().ActiveSelf()) return false;
    return !pedestrian_->GetGameObject().ActiveSelf();
  }

  std::vector<QVX::Armory::MainCharacter*> enemies_;
  QVX::Crowdsim::GenericIndividual* pedestrian_ = nullptr;
};

TEST_F(KillTest, CountsTheEnemiesLeftAndFinishesFourSecondsAfterTheLastKill) {
  Mission_KillSomeone* m = Make();
  EXPECT_EQ(enemies_[0]->GetTransform().Parent()->GetGameObject().Name(), "_MISSIONS_STUFF");
  EXPECT_TRUE(AllHidden()) << "until the mission works";
  // Moved after the mission's first frame, so the place it is put back to must have been noted by
  // then.
  enemies_[1]->GetTransform().SetPosition({50.0f, 1.0f, 50.0f});  // wandered off
  StartAtMarker(*m);
  Frames(1);
  EXPECT_FALSE(AllHidden());
  EXPECT_EQ(enemies_[1]->GetTransform().Position(), engine::Vector3(5.0f, 1.0f, 20.0f)) << "put back";
  ASSERT_EQ(Indicators(enemies_[0]), 1);
  EXPECT_EQ(enemies_[0]->GetGameObject().GetComponent<QVX::Fieldkit::MiniMapIndicator>()->indicatorTexture,
            "EnemyIcon");

  struct Step {
    int kill;  // the enemy killed before the frame, -1 none
    const char* text;
  };
  // The steps build on each other: the first only reads the count, the second kills one enemy and
  // expects the singular wording.
  for (const Step& s : {Step{-1, "2 ENEMIES STILL ALIVE!"}, Step{0, "1 ENEMY STILL ALIVE!"}}) {
    if (s.kill >= 0) enemies_[static_cast<size_t>(s.kill)]->GoToDeadState("test");
    Frames(1);
    EXPECT_EQ(Minimal(), s.text);
    EXPECT_FLOAT_EQ(hud_->MissionMinimalInformationTextTimer, 1.0f);
  }
  // The count drops in the frame after the kill, but the indicator is checked one frame later.
  Frames(1);
  EXPECT_EQ(Indicators(enemies_[0]), 0) << "a dead enemy leaves the minimap";
  EXPECT_EQ(Indicators(enemies_[1]), 1);

  enemies_[1]->GoToDeadState("test");
  Frames(1);
  Frames(32);  // 3.875 s after the last kill
  EXPECT_EQ(m->state, State::working);
  EXPECT_TRUE(enemies_[1]->GetGameObject().ActiveSelf());
  // The 33rd frame after the kill still finds the mission working with the body in place; this
  // 34th one finishes it.
  Frames(1);
  EXPECT_EQ(m->state, State::finishing);
  EXPECT_FALSE(enemies_[0]->GetGameObject().ActiveSelf() || enemies_[1]->GetGameObject().ActiveSelf());
  FramesUntil(*m, State::done);
  EXPECT_EQ(Money(), 500);
}

TEST_F(KillTest, APedestriansDeathFailsAndTheNextTryBringsEveryoneBack) {
  Mission_KillSomeone* m = Make();
  StartAtMarker(*m);
  Frames(2);
  // One enemy dies before the failure, so the next try has to revive an enemy as well as the
  // pedestrian.
  enemies_[0]->GoToDeadState("test");
  Frames(1);
  pedestrian_->GoToDead();
  Frames(1);
  EXPECT_EQ(m->state, State::inactive);
  EXPECT_EQ(Specific(), "Mission failed");
  EXPECT_TRUE(AllHidden());
  Frames(1);
  EXPECT_EQ(Indicators(enemies_[1]), 0) << "no indicator left behind";

  StartAtMarker(*m);
  Frames(2);
  EXPECT_FALSE(enemies_[0]->GetDeadState()) << "resurrected";
  EXPECT_FALSE(pedestrian_->GetDead());
  // Exactly one each: the new try gives fresh indicators without doubling any.
  EXPECT_EQ(Indicators(enemies_[0]), 1);
  EXPECT_EQ(Indicators(enemies_[1]), 1);
  EXPECT_EQ(Minimal(), "2 ENEMIES STILL ALIVE!");
}
