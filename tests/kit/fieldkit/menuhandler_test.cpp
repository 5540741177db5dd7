// The 3D level menu: its transition table, input lock, name parsing, button
// visibility, camera stations and the bobbing and spinning world buttons.
#include <gtest/gtest.h>

#include <string>

#include "kit/fieldkit/basicdefines.h"
#include "kit/fieldkit/menubutton2d.h"
#include "kit/fieldkit/menubutton3d.h"
#include "kit/fieldkit/menuhandler.h"
#include "kit/foundations/genericsceneconfiguration.h"
#include "kit/foundations/sceneconnector.h"
#include "platform/input/cursor.h"
#include "platform/ui/textmesh.h"
#include "tests/kit/foundations/kitfixture.h"

namespace {

using QVX::Fieldkit::MenuButton2D;
using QVX::Fieldkit::MenuButton3D;
using QVX::Fieldkit::MenuHandler;
using QVX::Generic::GenericSceneConfiguration;
using State = MenuHandler::MenuState;

// Builds the whole menu scene and runs one frame, so each test begins in the first state with the
// default buttons selected. The menu works from object names, so the names below are part of what
// is tested.
class MenuTest : public KitTest {
 protected:
  MenuTest() {
    // Both settings are static and outlive a test. They are set before the scene is built because
    // the first frame picks the selected detail and difficulty buttons from them.
    GenericSceneConfiguration::DEFAULT_DETAIL_LEVEL = 3;
    GenericSceneConfiguration::DIFFICULTY_MODE = GenericSceneConfiguration::Difficulty::medium;
    Build([&] {
      camera_ = engine::GameObject::Create("MenuCamera");
      camera_->GetTransform().SetPosition({10, 5, -20});
      text_ = engine::GameObject::Create("TextPackUpdates")->AddComponent<engine::TextMesh>();
      for (const char* name : {"MenuButton_Back", "MenuButton_Continue"})
        engine::GameObject::Create(name)->AddComponent<MenuButton2D>();
      // The last two names are there to be refused: one has an unknown difficulty and the other
      // fits none of the known patterns.
      for (const std::string name :
           {"MenuButton_SelectedScene_1", "MenuButton_SelectedScene_2", "MenuButton_SelectedScene_3",
            "MenuButton_DetailLevel_1", "MenuButton_DetailLevel_3", "MenuButton_DetailLevel_5",
            "MenuButton_DifficultyEasy", "MenuButton_DifficultyMedium", "MenuButton_DifficultyHard",
            "MenuButton_DifficultyInsane", "MenuButton_Other"}) {
        engine::GameObject* o = engine::GameObject::Create(name);
        o->GetTransform().SetPosition({0, 0, 5});
        o->AddComponent<MenuButton3D>();
      }
      menu_ = engine::GameObject::Create("MenuHandler")->AddComponent<MenuHandler>();
    });
    Frames(1);
  }
  // Puts the static settings back, since pressing buttons changes them for whatever test runs
  // next.
  ~MenuTest() override {
    GenericSceneConfiguration::DEFAULT_DETAIL_LEVEL = 3;
    GenericSceneConfiguration::DIFFICULTY_MODE = GenericSceneConfiguration::Difficulty::medium;
  }

  // Looks a button up by its exact object name. There is no check for a missing object or
  // component, so a misspelt name crashes the test instead of failing it.
  template <class T = MenuButton3D>
  T& Button(const std::string& name) {
    return *engine::GameObject::Find(name)->GetComponent<T>();
  }
  // A press through the button's own touch path, then the lock runs out.
  void Press(const std::string& name) {
    // The two kinds of button have separate components. Whatever carries no MenuButton2D is taken
    // to be a 3D button.
    if (auto* flat = engine::GameObject::Find(name)->GetComponent<MenuButton2D>())
      flat->DoWhenDetected();
    else
      Button(name).DoWhenDetected();
    Frames(3);  // 0.375 s: past the 0.25 s lock
  }
  // A connector that never loads by itself: its index and load flag are what count.
  QVX::Generic::SceneConnector* Connector() {
    engine::GameObject* o = engine::GameObject::Create("SceneConnector");
    // Switched off before the component is added, to keep it from running by itself. That is also
    // why the singleton is set by hand below.
    o->SetActive(false);
    auto* connector = o->AddComponent<QVX::Generic::SceneConnector>();
    // Cleared here so that a test can see the menu turn it on.
    connector->levelToLoad = false;
    QVX::Generic::SceneConnector::Singleton.Reset(connector);
    return connector;
  }
  // Any fading above zero counts as shown, even on a button that is on its way out. Run enough
  // frames for the fade to finish before expecting a button to be hidden.
  bool Shown(const std::string& name) { return Button<MenuButton2D>(name).GetFading() > 0.0f; }

  engine::GameObject* camera_ = nullptr;
  engine::TextMesh* text_ = nullptr;
  MenuHandler* menu_ = nullptr;
};

TEST_F(MenuTest, TheFirstFrameSelectsTheDefaultsAndHidesBothScreenButtons) {
  EXPECT_EQ(MenuHandler::Singleton.Get(), menu_);
  EXPECT_EQ(menu_->actualSelectedSceneButton.Get(), &Button("MenuButton_SelectedScene_1"));
  EXPECT_EQ(menu_->actualDetailLevelButton.Get(), &Button("MenuButton_DetailLevel_3"));
  EXPECT_EQ(menu_->actualDifficulySceneButton.Get(), &Button("MenuButton_DifficultyMedium"));
  EXPECT_TRUE(Button("MenuButton_DetailLevel_3").selected);
  EXPECT_FALSE(Button("MenuButton_DetailLevel_1").selected);
  EXPECT_EQ(menu_->cameraBasePosition, engine::Vector3(10, 5, -20));
  // The level is the number in the button's name plus one: scene 1 gives 2 and scene 3 gives 4.
  EXPECT_EQ(menu_->selectedLevel, 2);
  EXPECT_FALSE(Shown("MenuButton_Back")) << "state 0 has no way back";
  EXPECT_TRUE(engine::Cursor::Visible());
  EXPECT_EQ(engine::Cursor::LockState(), engine::CursorLockMode::None);
}

TEST_F(MenuTest, SceneThreeThenContinueFourTimesLoadsBuildIndexFour) {
  // Has to exist before the fourth Continue, which looks for a connector to hand the level to.
  QVX::Generic::SceneConnector* connector = Connector();
  Press("MenuButton_SelectedScene_3");
  EXPECT_EQ(menu_->selectedLevel, 4);
  EXPECT_FALSE(Button("MenuButton_SelectedScene_1").selected) << "the previous scene button is reset";
  EXPECT_TRUE(Button("MenuButton_SelectedScene_3").selected);
  // The last state appears twice: the fourth press does not change the state but starts the
  // loading.
  const State expected[] = {State::selectingDetailLevel, State::selectingDifficulty, State::showingPackUpdates,
                            State::showingPackUpdates};
  for (State state : expected) {
    Press("MenuButton_Continue");
    EXPECT_EQ(menu_->menuState, state);
  }
  EXPECT_TRUE(connector->levelToLoad);
  EXPECT_EQ(connector->actualLevel, 4);
}

// Three presses reach the last state. Four steps back are one more than needed, so the last one
// shows that the first state is the end of the chain.
TEST_F(MenuTest, BackWalksTheChainBackwardsAndStaysInTheFirstState) {
  for (int i = 0; i < 3; ++i) Press("MenuButton_Continue");
  ASSERT_EQ(menu_->menuState, State::showingPackUpdates);
  const State expected[] = {State::selectingDifficulty, State::selectingDetailLevel, State::selectingSceneLevel,
                            State::selectingSceneLevel};
  for (State state : expected) {
    Press("MenuButton_Back");
    EXPECT_EQ(menu_->menuState, state);
  }
}

TEST_F(MenuTest, TwoPressesWithinAQuarterSecondActOnTheFirstOnly) {
  // Called directly and not through Press, which would run frames until the lock is over.
  Button("MenuButton_SelectedScene_2").DoWhenDetected();
  Frames(1);  // 0.125 s
  Button("MenuButton_SelectedScene_3").DoWhenDetected();
  // Scene 2 gives level 3. The refused press would have made it 4.
  EXPECT_EQ(menu_->selectedLevel, 3);
  EXPECT_FALSE(Button("MenuButton_SelectedScene_3").selected) << "a refused press selects nothing";
  Frames(1);  // 0.25 s: the lock is over
  Button("MenuButton_SelectedScene_3").DoWhenDetected();
  EXPECT_EQ(menu_->selectedLevel, 4);
}

TEST_F(MenuTest, NamesSetTheDetailLevelAndDifficultyAndUnknownOnesAreLogged) {
  using Difficulty = GenericSceneConfiguration::Difficulty;
  Press("MenuButton_DetailLevel_5");
  EXPECT_EQ(GenericSceneConfiguration::DEFAULT_DETAIL_LEVEL, 5);
  EXPECT_FALSE(Button("MenuButton_DetailLevel_3").selected);
  // Medium comes last, after two other values, so its check cannot pass on the default alone. It
  // also leaves a known value for the unknown name that follows.
  const std::pair<const char*, Difficulty> difficulties[] = {
      {"MenuButton_DifficultyHard", Difficulty::hard}, {"MenuButton_DifficultyEasy", Difficulty::easy},
      {"MenuButton_DifficultyMedium", Difficulty::medium}};
  for (const auto& [name, mode] : difficulties) {
    Press(name);
    EXPECT_EQ(GenericSceneConfiguration::DIFFICULTY_MODE, mode) << name;
  }
  Press("MenuButton_DifficultyInsane");
  // An unknown difficulty is logged and the earlier setting is kept.
  EXPECT_EQ(GenericSceneConfiguration::DIFFICULTY_MODE, Difficulty::medium);
  EXPECT_TRUE(log_.Contains("NOTE -> selectedDifficulty not defined: Insane"));
  Press("MenuButton_Other");
  EXPECT_TRUE(log_.Contains("NOTE -> Menu button undefined: MenuButton_Other"));
  // Choosing options and pressing unknown buttons never moved the menu; in this test no Continue
  // or Back was pressed.
  EXPECT_EQ(menu_->menuState, State::selectingSceneLevel);
}

TEST_F(MenuTest, ContinueInTheLastStateWithoutAConnectorOnlyLogs) {
  // Makes sure there is no connector, so the fourth press reaches the loading step with nothing to
  // hand the level to.
  QVX::Generic::SceneConnector::Singleton.Reset(nullptr);
  for (int i = 0; i < 4; ++i) Press("MenuButton_Continue");
  EXPECT_EQ(menu_->menuState, State::showingPackUpdates);
  EXPECT_TRUE(log_.ContainsPart("NOTE -> There is no SceneConnector"));
}

TEST_F(MenuTest, ScreenButtonsShowByStateAndSelection) {
  struct Case {
    int continues;
    bool dropDetail;  // the detail button is reset before looking
    bool back, next;
  };
  // Fading moves at 2 per second: 4 frames of 0.125 s take a button all the way.
  const Case cases[] = {{0, false, false, true}, {1, false, true, true}, {1, true, true, false},
                        {2, false, true, true}, {3, true, true, true}};
  for (const Case& c : cases) {
    // Goes back to the first state by writing it directly, so each row can count its Continue
    // presses from zero.
    menu_->menuState = State::selectingSceneLevel;
    // Chooses the detail level again, because the row with dropDetail leaves none selected for the
    // rows after it.
    menu_->SetActualDetailLevelButton(&Button("MenuButton_DetailLevel_3"));
    for (int i = 0; i < c.continues; ++i) Press("MenuButton_Continue");
    // With no detail level chosen, the detail state has nothing to confirm, so Continue is hidden
    // while Back stays.
    if (c.dropDetail) menu_->SetActualDetailLevelButton(nullptr);
    Frames(4);
    EXPECT_EQ(Shown("MenuButton_Back"), c.back) << c.continues;
    EXPECT_EQ(Shown("MenuButton_Continue"), c.next) << c.continues << " drop " << c.dropDetail;
  }
}

// Each state has its own camera station, 120 further along x from where the camera stood at the
// start. After two steps x is 10 + 240 = 250.
TEST_F(MenuTest, TheCameraGlidesToStationsOneHundredTwentyApart) {
  for (int station = 1; station <= 3; ++station) {
    Press("MenuButton_Continue");
    Frames(2);
    // An exact comparison, so the glide has to land on the station and not merely come close to
    // it.
    EXPECT_EQ(camera_->GetTransform().Position(),
              engine::Vector3(10.0f + 120.0f * static_cast<float>(station), 5.0f, -20.0f));
  }
  Press("MenuButton_Back");
  Frames(2);
  EXPECT_EQ(camera_->GetTransform().Position(), engine::Vector3(250, 5, -20));
  ASSERT_NE(text_, nullptr);
  // Searching only at position 0 makes this a test of how the text begins; anything may follow the
  // version.
  EXPECT_EQ(text_->GetText().rfind("Version " + std::string(QVX::Fieldkit::BasicDefines::VERSION), 0), 0u);
  EXPECT_EQ(text_->fontSize, 180);
  EXPECT_EQ(text_->anchor, engine::TextAnchor::LowerCenter);
}

TEST_F(MenuTest, WorldButtonsBobAroundWhereTheyStandAndOnlyTheSelectedOneSpins) {
  MenuButton3D& chosen = Button("MenuButton_DifficultyMedium");
  MenuButton3D& other = Button("MenuButton_DifficultyHard");
  float lowest = 99.0f, highest = -99.0f;
  // 80 frames of 0.02 s cover 1.6 s, time enough for the bob to pass through most of its range.
  for (int i = 0; i < 80; ++i) {
    Frames(1, 0.02f);
    const engine::Vector3 p = other.GetTransform().Position();
    EXPECT_EQ(p.x, 0.0f);
    EXPECT_EQ(p.z, 5.0f);
    lowest = std::min(lowest, p.y);
    highest = std::max(highest, p.y);
  }
  EXPECT_GT(highest - lowest, 1.0f) << "the bob spans most of its curve";
  // The button starts at height 0 and stays within 1 of it either way, with 0.01 allowed for
  // rounding.
  EXPECT_LE(highest, 1.01f);
  EXPECT_GE(lowest, -1.01f);
  EXPECT_EQ(other.GetTransform().Rotation(), other.originalRotation);
  EXPECT_NE(chosen.GetTransform().Rotation(), chosen.originalRotation);
  Press("MenuButton_DifficultyHard");
  // Losing the selection puts the button back in its first rotation exactly; stopping at the angle
  // it had reached would not pass.
  EXPECT_EQ(chosen.GetTransform().Rotation(), chosen.originalRotation) << "an unselected button stands still";
}

}  // namespace
