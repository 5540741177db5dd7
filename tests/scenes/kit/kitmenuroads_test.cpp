// Every button of the kit menu, as a player taps it: it leads into its scene, and that
// scene's own way out (its back button, or the pause page's) leads back to the menu.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "kit/foundations/button2d.h"
#include "kit/foundations/genericsceneconfiguration.h"
#include "kit/foundations/kitsceneregistry.h"
#include "kit/foundations/simplemenuhandler.h"
#include "platform/core/core.h"
#include "platform/input/inputsystem.h"
#include "scenes/kit/kitautopilot.h"
#include "scenes/kit/kitscenes.h"
#include "tests/kit/combat/configfolder.h"
#include "tests/scenes/kit/kitscenefixture.h"

namespace {

class KitMenuRoadsTest : public KitSceneTest {
 protected:
  ~KitMenuRoadsTest() override { QVX::Generic::GenericSceneConfiguration::PAUSE_MODE = false; }
  // Frames until the loading panel has gone (at most 5 s).
  void Settle() {
    for (int i = 0; i < 250 && !scenes::KitScreenClear(); ++i) Frames(1);
    Frames(5);
  }
  bool Tap(const std::string& button) {
    if (!scenes::TapKitButton(Device(), button)) return false;
    Frames(1);
    scenes::TapKitButton(Device(), "");  // lifts the finger
    Frames(10);
    return true;
  }
  // Every kit screen button shown now lies on the screen, where a finger can reach it.
  static void ExpectButtonsOnScreen() {
    for (auto* button : engine::GameObject::FindObjectsOfType<QVX::Generic::Button2D>()) {
      const engine::Vector3 p = button->GetTransform().Position();
      EXPECT_TRUE(p.x >= 0.0f && p.x <= 1.0f && p.y >= 0.0f && p.y <= 1.0f)
          << button->GetGameObject().Name() << " of " << Scene() << " at (" << p.x << ", " << p.y << ")";
    }
  }
};

TEST_F(KitMenuRoadsTest, EveryMenuButtonLeadsIntoItsSceneAndThatSceneBackToTheMenu) {
  ASSERT_TRUE(QVX::Basics::KitSceneRegistry::Boot(0));
  Settle();
  ASSERT_EQ(Scene(), "KitMenu");
  ExpectButtonsOnScreen();
  std::vector<std::pair<std::string, int>> roads;
  for (auto* handler : engine::GameObject::FindObjectsOfType<QVX::Generic::SimpleMenuHandler>())
    roads.emplace_back(handler->buttonName, handler->levelIndex);
  ASSERT_GE(roads.size(), 12u) << "the demo level, the level menu, the race, the city, three rides, six showrooms";
  for (const auto& [button, index] : roads) {
    SCOPED_TRACE(button);
    ASSERT_TRUE(Tap(button));
    Settle();
    ASSERT_EQ(engine::SceneManager::GetActiveScene().buildIndex, index);
    ExpectButtonsOnScreen();
    // A scene with the kit HUD is left through its pause page; the others by their button.
    if (Tap("Pause")) {
      ASSERT_TRUE(QVX::Generic::GenericSceneConfiguration::PAUSE_MODE);
      ExpectButtonsOnScreen();
      EXPECT_TRUE(Tap("BackToMenu"));
    } else {
      EXPECT_TRUE(Tap("BackToMenu")) << "no way out of " << Scene();
    }
    Settle();
    ASSERT_EQ(Scene(), "KitMenu");
    EXPECT_FALSE(QVX::Generic::GenericSceneConfiguration::PAUSE_MODE);
  }
}

}  // namespace
