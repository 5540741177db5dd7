// The 3D level menu as authored, touched through the screen: world buttons answer a
// finger lifted over them, the screen buttons walk the states, and the last Continue
// starts the chosen level through the scene connector.
#include <gtest/gtest.h>

#include "kit/fieldkit/menubutton3d.h"
#include "kit/fieldkit/menuhandler.h"
#include "kit/foundations/genericsceneconfiguration.h"
#include "kit/foundations/kitsceneregistry.h"
#include "kit/foundations/sceneconnector.h"
#include "kit/foundations/wearethemaincamera.h"
#include "platform/core/core.h"
#include "platform/input/inputsystem.h"
#include "platform/render/camera.h"
#include "platform/ui/screen.h"
#include "scenes/kit/kitlevelmenuscene.h"
#include "scenes/kit/kitscenes.h"
#include "scenes/kit/kitwavearena.h"
#include "tests/kit/combat/configfolder.h"

namespace {

using QVX::Fieldkit::MenuHandler;
using QVX::Generic::GenericSceneConfiguration;

// Plays the level menu from start to finish with touches alone and checks the state, the settings
// and the scene they lead to. SetUp boots the kit from its boot scene, because the test needs that
// scene's connector to enter the menu and later to leave it for the arena. TouchWorld and
// TouchScreen both turn an object's position into screen pixels and pass it to Touch, which
// presses, lifts and waits. The chosen detail and difficulty are static, so they are set to known
// values before and after the test.
class LevelMenuTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Debug::SetQuiet(true);
    GenericSceneConfiguration::DEFAULT_DETAIL_LEVEL = 3;
    GenericSceneConfiguration::DIFFICULTY_MODE = GenericSceneConfiguration::Difficulty::medium;
    QVX::Basics::KitSceneRegistry::Clear();
    scenes::RegisterKitScenes();
    ASSERT_TRUE(QVX::Basics::KitSceneRegistry::Boot(0));  // the boot scene's connector, then the menus
    Frames(60);
  }
  void TearDown() override {
    QVX::Basics::KitSceneRegistry::Clear();
    GenericSceneConfiguration::DEFAULT_DETAIL_LEVEL = 3;
    GenericSceneConfiguration::DIFFICULTY_MODE = GenericSceneConfiguration::Difficulty::medium;
  }
  void Frames(int n) { engine_.StepFrames(n, 0.02f); }
  engine::InputState& Device() { return engine_.Service<engine::InputSystem>().State(); }

  // A finger down on the screen point, lifted the next frame, then a settle.
  void Touch(const engine::Vector2& at) {
    // The press needs a frame of its own before the lift for both to be seen; the 30 frames (0.6
    // s) afterwards let the menu settle before the next touch.
    Device().BeginTouch(0, at);
    Frames(1);
    Device().EndTouch(0);
    Frames(30);
  }
  void TouchWorld(const std::string& name) {
    engine::Camera* camera = QVX::Basics::WeAreTheMainCamera::RealCamera();
    // Projected anew for each touch, so the point fits wherever the camera is at that moment. The
    // named object must exist, as the result of Find is used unchecked.
    const engine::Vector3 p = camera->WorldToScreenPoint(engine::GameObject::Find(name)->GetTransform().Position());
    Touch({p.x, p.y});
  }
  void TouchScreen(const std::string& name) {
    // Screen buttons keep their position as a fraction of the screen, so it is scaled to pixels:
    // 0.5 on a screen 1280 wide gives 640.
    const engine::Vector3 p = engine::GameObject::Find(name)->GetTransform().Position();
    Touch({p.x * static_cast<float>(engine::Screen::Width()), p.y * static_cast<float>(engine::Screen::Height())});
  }

  ConfigFolder config_;
  engine::Engine engine_;
  // Built before SetUp runs, so the check for notes at the end of the test covers the boot as well
  // as the menu.
  engine::LogCapture log_;
};

TEST_F(LevelMenuTest, TheArenaThroughEveryViewOfTheMenu) {
  QVX::Generic::SceneConnector::Singleton->GoToLevelByIndex(scenes::KitLevelMenuIndex);
  Frames(120);
  ASSERT_EQ(engine::SceneManager::GetActiveScene().name, "KitLevelMenu");
  MenuHandler* menu = MenuHandler::Singleton.Get();
  ASSERT_NE(menu, nullptr);
  EXPECT_TRUE(engine::GameObject::Find("MenuButton_SelectedScene_1")->GetComponent<QVX::Fieldkit::MenuButton3D>()->selected);

  TouchWorld("MenuButton_SelectedScene_2");
  // selectedLevel holds the scene's index in the registry, not the number in the button's name.
  EXPECT_EQ(menu->selectedLevel, scenes::KitWaveArenaIndex);
  EXPECT_FALSE(engine::GameObject::Find("MenuButton_SelectedScene_1")->GetComponent<QVX::Fieldkit::MenuButton3D>()->selected);
  TouchScreen("MenuButton_Continue");
  EXPECT_EQ(menu->menuState, MenuHandler::MenuState::selectingDetailLevel);
  TouchWorld("MenuButton_DetailLevel_2");
  // SetUp left this at 3, so 2 can only come from the touch; hard against medium works the same
  // way below.
  EXPECT_EQ(GenericSceneConfiguration::DEFAULT_DETAIL_LEVEL, 2);
  TouchScreen("MenuButton_Continue");
  TouchWorld("MenuButton_DifficultyHard");
  EXPECT_EQ(GenericSceneConfiguration::DIFFICULTY_MODE, GenericSceneConfiguration::Difficulty::hard);
  TouchScreen("MenuButton_Back");
  EXPECT_EQ(menu->menuState, MenuHandler::MenuState::selectingDetailLevel);
  // Back went from difficulty to detail, so it takes two presses to pass difficulty again and
  // reach the pack updates.
  TouchScreen("MenuButton_Continue");
  TouchScreen("MenuButton_Continue");
  EXPECT_EQ(menu->menuState, MenuHandler::MenuState::showingPackUpdates);
  TouchScreen("MenuButton_Continue");
  // menu belongs to the scene being left and is not used after this point.
  Frames(120);
  EXPECT_EQ(engine::SceneManager::GetActiveScene().name, "KitWaveArena");
  EXPECT_FALSE(log_.ContainsPart("NOTE ->"));
}

}  // namespace
