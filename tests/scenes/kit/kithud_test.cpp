// The kit HUD as the demo level carries it, on its own and behind the kit's boot scene.
#include <gtest/gtest.h>

#include "kit/combat/configsaver.h"
#include "kit/combat/maincharacter.h"
#include "kit/combat/mainhud.h"
#include "kit/foundations/fadeable.h"
#include "kit/foundations/genericsceneconfiguration.h"
#include "kit/foundations/kitsceneregistry.h"
#include "kit/foundations/normalmaterial.h"
#include "kit/foundations/qvxfirstpersoncontroller.h"
#include "kit/foundations/sceneconnector.h"
#include "platform/core/core.h"
#include "platform/input/inputsystem.h"
#include "platform/ui/image.h"
#include "platform/ui/rawimage.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "scenes/kit/kitautopilot.h"
#include "scenes/kit/kitscenes.h"
#include "scenes/kit/kittestscene.h"
#include "tests/kit/combat/configfolder.h"

using QVX::Armory::ConfigSaver;
using QVX::Armory::MainCharacter;
using QVX::Armory::MainHUD;
using QVX::Generic::GenericSceneConfiguration;
using QVX::Generic::SceneConnector;

namespace {

// Drives the kit HUD through real frames and checks what a player would see or the log would say:
// messages, pause, reload, settings, death, crosshair and mission panels. A test starts with
// BootLevel, which loads the demo level with no scene connector, or with BootKit, which goes
// through the boot scene and the menu so that level changes run through the connector. Input goes
// in as keys or button taps, and Frames then moves the engine on by this fixed step, so 50 frames
// are one second and the frame counts below are times.
constexpr float kFrame = 0.02f;

class KitHudTest : public ::testing::Test {
 protected:
  // The registry is static and outlives a test, so it is emptied before the scenes are registered
  // and again in the destructor, whose body runs while engine_ still exists.
  KitHudTest() {
    engine::Debug::SetQuiet(true);
    QVX::Basics::KitSceneRegistry::Clear();
    scenes::RegisterKitScenes();
  }
  ~KitHudTest() override { QVX::Basics::KitSceneRegistry::Clear(); }

  // The demo level on its own: no connector.
  void BootLevel() {
    ASSERT_TRUE(QVX::Basics::KitSceneRegistry::Boot(scenes::KitTestSceneIndex));
    Frames(5);
  }
  // The kit from its boot scene, through the menu's play button, into the level.
  void BootKit() {
    // Index 0 is the boot scene. The 40 frames (0.8 s) give it time to reach the menu, since the
    // play button must be there to tap.
    ASSERT_TRUE(QVX::Basics::KitSceneRegistry::Boot(0));
    Frames(40);
    Tap("PlayTheGameButton");
    Frames(60);
    ASSERT_EQ(Scene(), "KitTestScene");
  }
  void Frames(int n) { engine_.StepFrames(n, kFrame); }
  engine::InputState& Device() { return engine_.Service<engine::InputSystem>().State(); }
  // The finger is down for one frame and lifted for the next, so a tap costs two frames. A failed
  // ASSERT leaves only this helper; the calling test goes on.
  void Tap(const std::string& button) {
    ASSERT_TRUE(scenes::TapKitButton(Device(), button)) << button;
    Frames(1);
    scenes::TapKitButton(Device(), "");  // lifts the finger
    Frames(1);
  }
  // Down for one frame and up for one, so that two calls in a row count as two separate presses.
  void Key(engine::KeyCode key) {
    Device().SetKey(key, true);
    Frames(1);
    Device().SetKey(key, false);
    Frames(1);
  }
  std::string Scene() const { return engine::SceneManager::GetActiveScene().name; }
  // Looked up at each call because a reload builds a new HUD; a reference kept across it would
  // still mean the old one. A HUD must exist, whereas Hero() may return null.
  MainHUD& Hud() const { return *MainHUD::Singleton.Get(); }
  MainCharacter* Hero() const { return MainCharacter::Singleton.Get(); }
  // Which hero this is: a new one may take the address of the one the reload destroyed.
  uint64_t HeroId() const { return Hero() ? Hero()->GetGameObject().InstanceId() : 0; }

  // Declared before engine_, so it is built first and destroyed last, and the engine never runs
  // without it.
  ConfigFolder config_;
  engine::Engine engine_;
  engine::LogCapture log_;
};

}  // namespace

TEST_F(KitHudTest, AMessageBlinksAtTwoHertzForItsTime) {
  BootLevel();
  Hud().ShowBasicMessage("KILL!", 3.0f);
  engine::Text* line = Hud().BasicMessage.Get();
  // Runs of frames with the line on or off, over its 3 s.
  std::vector<int> runs{0};
  bool last = false;
  int shown = 0;
  for (int frame = 0; frame < 150; ++frame) {
    Frames(1);
    // The first frame may already switch the line on; without the frame > 0 guard that would leave
    // an empty run at the front.
    if (line->Enabled() != last && frame > 0) runs.push_back(0);
    last = line->Enabled();
    ++runs.back();
    shown += last;
  }
  ASSERT_GE(runs.size(), 10u);
  // At 2 Hz each half period is 0.25 s, or 12.5 frames, so a run has 12 or 13. The first and last
  // runs are skipped because the start and end of the count may cut them short.
  for (size_t i = 1; i + 1 < runs.size(); ++i) EXPECT_NEAR(runs[i], 13, 1) << "a quarter-second each, run " << i;
  EXPECT_NEAR(shown, 75, 7) << "on half of the time";
  Frames(1);
  for (int frame = 0; frame < 50; ++frame, Frames(1)) EXPECT_FALSE(line->Enabled()) << "its time is over";
}

TEST_F(KitHudTest, PausingTwiceLeavesForTheMenuAndUnpauses) {
  BootKit();
  Key(engine::KeyCode::Escape);
  EXPECT_TRUE(GenericSceneConfiguration::PAUSE_MODE);
  EXPECT_TRUE(engine::GameObject::Find("OptionsMenu")) << "the pause page shows";
  EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.0f);
  Frames(20);
  Tap("Pause");  // the screen's pause button, pressed again while paused
  EXPECT_FALSE(GenericSceneConfiguration::PAUSE_MODE);
  // The target level is set by the tap itself, but the active scene is checked only after another
  // 40 frames, once the change has had time to happen.
  EXPECT_EQ(SceneConnector::Singleton->actualLevel, 1);
  Frames(40);
  EXPECT_EQ(Scene(), "KitMenu");
  EXPECT_FALSE(GenericSceneConfiguration::PAUSE_MODE);
}

TEST_F(KitHudTest, ContinueAndBackToMenuWorkOnlyFromThePausePage) {
  BootKit();
  Tap("Pause");
  ASSERT_TRUE(GenericSceneConfiguration::PAUSE_MODE);
  // Ten frames are 0.2 s, enough to outlast the 0.1 s button lock that the tap on Pause started.
  Frames(10);
  Tap("ContinueToGame");
  EXPECT_FALSE(GenericSceneConfiguration::PAUSE_MODE);
  EXPECT_TRUE(log_.Contains("ContinueToGame"));
  Frames(1);
  EXPECT_FALSE(engine::GameObject::Find("OptionsMenu"));
  EXPECT_FALSE(scenes::TapKitButton(Device(), "BackToMenu")) << "hidden with the pause page";
  Frames(10);  // any press locks every button for 0.1 s
  Tap("Pause");
  Frames(10);
  Tap("BackToMenu");
  EXPECT_TRUE(log_.Contains("BackToMenu"));
  EXPECT_FALSE(GenericSceneConfiguration::PAUSE_MODE);
  Frames(40);
  EXPECT_EQ(Scene(), "KitMenu");
}

TEST_F(KitHudTest, ReloadIsFadedWithAConnectorAndImmediateWithout) {
  BootLevel();
  const uint64_t first = HeroId();
  Key(engine::KeyCode::R);
  EXPECT_NE(HeroId(), first) << "the level was built again at once";
  // Checked before the Escape presses: the log only grows, and leaving the pause without a
  // connector is expected to add this very line.
  EXPECT_FALSE(log_.Contains("NOTE: There is no SceneConnector"));
  Key(engine::KeyCode::Escape);
  Key(engine::KeyCode::Escape);
  EXPECT_TRUE(log_.Contains("NOTE: There is no SceneConnector"));
  EXPECT_FALSE(GenericSceneConfiguration::PAUSE_MODE);
}

TEST_F(KitHudTest, ReloadBehindTheConnectorFadesFirst) {
  BootKit();
  const uint64_t first = HeroId();
  Tap("ReloadScene");
  EXPECT_TRUE(SceneConnector::Singleton->levelToLoad);
  EXPECT_EQ(SceneConnector::Singleton->actualLevel, scenes::KitTestSceneIndex);
  // The tap has already run two frames here, so the same id shows that the reload is pending and
  // not yet done.
  EXPECT_EQ(HeroId(), first) << "not before the panel is opaque";
  Frames(30);
  EXPECT_NE(HeroId(), first);
  EXPECT_EQ(Scene(), "KitTestScene");
}

TEST_F(KitHudTest, ASensitivityChangeWritesTheFileOnce) {
  BootLevel();
  ConfigSaver* saver = ConfigSaver::Singleton();
  ASSERT_NE(saver, nullptr);
  EXPECT_EQ(saver->writes, 1) << "written once after reading";
  EXPECT_FLOAT_EQ(QVX::Characters::FirstPerson::QVXFirstPersonController::XSENSITIBITY, 1.0f);
  EXPECT_FLOAT_EQ(Hud().XSensitibitySlider->Value(), 1.0f);
  Hud().YSensitibitySlider->SetValue(3.5f);
  Frames(20);
  // Twenty frames pass after the one change, so a saver that wrote on each frame would be far
  // above 2.
  EXPECT_EQ(saver->writes, 2);
  EXPECT_FLOAT_EQ(QVX::Characters::FirstPerson::QVXFirstPersonController::YSENSITIBITY, 3.5f);
  EXPECT_EQ(engine::Files::ReadLines(config_.File()).Value()[2], "3.5");
  // saver was fetched before this reload and is read after it, so the test relies on the saver
  // outliving the scene. The slider is fetched again, from the new HUD.
  Key(engine::KeyCode::R);
  Frames(5);
  EXPECT_EQ(saver->writes, 2) << "a new scene's HUD reads the same values, writes nothing";
  EXPECT_FLOAT_EQ(Hud().YSensitibitySlider->Value(), 3.5f);
}

TEST_F(KitHudTest, ADeadHeroRestartsAfterItsDelayUnlessRevivedFirst) {
  BootLevel();
  MainCharacter* hero = Hero();
  const uint64_t first = HeroId();
  // One second is 50 frames. The first death lasts 30, then comes the revival, then 45 more: 75
  // dead frames in all, so a countdown that was not reset would have run out by then. Ten further
  // frames make 55 since the second death, which is past the limit.
  hero->timeBeforeAutoReloadSceneOnDead = 1.0f;
  hero->GoToDeadState("test");
  Frames(30);
  hero->Resurrect("test");
  Frames(1);
  hero->GoToDeadState("again");
  Frames(45);
  EXPECT_EQ(HeroId(), first) << "the revival reset the countdown";
  EXPECT_GT(Hud().StrokeBG->GetFading(), 0.9f) << "the red flash holds while dead";
  Frames(10);
  // The reload has replaced the hero, so from here on the test asks Hero() again and leaves the
  // old pointer alone.
  EXPECT_NE(HeroId(), first) << "restarted a second after the death";
  EXPECT_FALSE(Hero()->GetDeadState());
}

TEST_F(KitHudTest, TheCrosshairHidesWhileAimingInFirstPersonAndWhileDriving) {
  BootLevel();
  auto* mark = engine::GameObject::Find("MainCrosshair")->GetComponent<engine::Image>();
  EXPECT_TRUE(mark->Enabled());
  Hero()->aimEnabled = true;
  Frames(1);
  EXPECT_FALSE(mark->Enabled());
  // No frame runs between ending the aim and forbidding the crosshair, so the mark staying off
  // shows that CrosshairAllowed(false) is enough by itself.
  Hero()->aimEnabled = false;
  Hud().CrosshairAllowed(false);
  Frames(1);
  EXPECT_FALSE(mark->Enabled());
  Hud().CrosshairAllowed(true);
  Frames(1);
  EXPECT_TRUE(mark->Enabled());
}

TEST_F(KitHudTest, MissionPanelsFadeInTogetherAndOutAfterTheirTime) {
  BootLevel();
  ASSERT_TRUE(Hud().missionHUDExists);
  EXPECT_EQ(engine::GameObject::Find("MissionsContainer")->GetTransform().LocalPosition(), engine::Vector3(0.0f));
  auto fading = [](engine::Component* panel) {
    return panel->GetGameObject().GetComponent<QVX::Basics::NormalMaterial>()->Fading();
  };
  EXPECT_FALSE(Hud().MissionStartingButton->GetGameObject().ActiveSelf());
  Hud().ShowMissionDescriptionText("Reach the tower", 1.0f);
  Frames(5);
  // 0.4 after five frames is 0.08 a frame, or 4 a second, so a full fade takes a quarter of a
  // second. The value depends on kFrame and on the exact number of frames.
  EXPECT_NEAR(fading(Hud().MissionDescriptionText.Get()), 0.4f, 1e-4f);
  EXPECT_NEAR(fading(Hud().MissionStartingButton.Get()), 0.4f, 1e-4f);
  EXPECT_TRUE(Hud().MissionDescriptionBG->GetGameObject().ActiveSelf());
  EXPECT_FALSE(Hud().MissionMinimalInformationText->GetGameObject().ActiveSelf()) << "its own timer";
  // With the five frames above this makes 65, or 1.3 s: the one second asked for plus 0.3 s for
  // the fade out.
  Frames(60);
  EXPECT_FALSE(Hud().MissionDescriptionText->GetGameObject().ActiveSelf()) << "faded out after its second";
  Hud().SetScoreText("120");
  EXPECT_EQ(Hud().ScoreText->GetText(), "120");
}

TEST_F(KitHudTest, AMessageAskedForEveryFrameIsLoggedWhenItFirstShows) {
  BootLevel();
  // Every weapon is emptied, so it does not matter which one the hero holds.
  for (const auto& weapon : Hero()->weaponList) weapon->ActualBullets = 0;
  Device().SetMouseButton(0, true);  // the trigger held on empty weapons asks every frame
  Frames(60);
  Device().SetMouseButton(0, false);
  EXPECT_EQ(log_.Count("HUD: YOU NEED AMMO!"), 1);
  // The trigger stays up for 0.2 s so that the message can lapse; the count is cumulative, hence 2
  // after the second press.
  Frames(10);
  Device().SetMouseButton(0, true);  // pressed again: the line shows anew
  Frames(5);
  Device().SetMouseButton(0, false);
  EXPECT_EQ(log_.Count("HUD: YOU NEED AMMO!"), 2);
}
