// The connector's faded loads, the menu handler, the scene configuration and the image
// effects, on four small scenes: 0 the boot scene, 1 a menu, 2 and 3 playable.
#include <gtest/gtest.h>

#include "kit/foundations/fadeable.h"
#include "kit/foundations/gamebutton2d.h"
#include "kit/foundations/genericsceneconfiguration.h"
#include "kit/foundations/imageeffect.h"
#include "kit/foundations/postprocesshandler.h"
#include "kit/foundations/sceneconnector.h"
#include "kit/foundations/simplemenuhandler.h"
#include "kitfixture.h"
#include "platform/input/inputsystem.h"
#include "platform/input/virtualinput.h"
#include "platform/render/camera.h"
#include "platform/render/qualitysettings.h"
#include "platform/render/rendersettings.h"
#include "platform/ui/image.h"

using QVX::Generic::Fadeable;
using QVX::Generic::GenericSceneConfiguration;
using QVX::Generic::SceneConnector;

namespace {

// The effects differ only in the type name they are given, which is how they are looked up later.
// All three are attached so that a test can tell a disabled effect from an enabled one.
engine::Camera* MakeCamera() {
  engine::GameObject* camera = engine::GameObject::Create("Camera");
  camera->SetTag("MainCamera");
  for (const char* effect : {"Blur", "Grayscale", "SepiaTone"})
    camera->AddComponent<QVX::Generic::ImageEffect>(effect);
  return camera->AddComponent<engine::Camera>();
}

// Presses the menu's play button inside a frame, as an on-screen control does.
class Presser : public engine::Behaviour {
 public:
  // Static because the scene creates the presser while loading, so a test has no pointer to it.
  static inline bool armed = false;
  void Update() override {
    if (!armed) return;
    engine::VirtualInput::SetButtonDown("PlayTheGameButton");
    engine::VirtualInput::SetButtonUp("PlayTheGameButton");
    armed = false;
  }
};

// Registers the scenes as functions that build their objects anew on each load. Tests either enter
// through Boot, which brings the connector along, or load a scene directly to see how it behaves
// without one.
class SceneFlowTest : public KitTest {
 protected:
  SceneFlowTest() {
    // The pause is static and outlasts the engine, so it is reset here and again in the destructor
    // to keep tests independent.
    GenericSceneConfiguration::PAUSE_MODE = false;
    engine_.RegisterScene(0, "Boot", [] {
      engine::GameObject::Create("SceneConnectorCamera")->AddComponent<engine::Camera>();
      engine::GameObject* connector = engine::GameObject::Create("Connector");
      // The panel is a child of the connector, so it survives scene changes together with it and
      // can cover the screen during a load.
      engine::GameObject* panel = engine::GameObject::Create("LoadingBG", &connector->GetTransform());
      panel->AddComponent<engine::Image>();
      panel->AddComponent<Fadeable>();
      connector->AddComponent<SceneConnector>();
    });
    engine_.RegisterScene(1, "Menu", [] {
      engine::GameObject::Create("Presser")->AddComponent<Presser>();
      engine::GameObject::Create("Handler")->AddComponent<QVX::Generic::SimpleMenuHandler>();
    });
    for (int i : {2, 3})
      engine_.RegisterScene(i, "Level" + std::to_string(i), [] {
        MakeCamera();
        auto* config = engine::GameObject::Create("Config")->AddComponent<GenericSceneConfiguration>();
        config->GrayScale = true;
        config->FogEnabled = true;
        config->CameraFarDistance = 900.0f;
        engine::GameObject::Create("Post")->AddComponent<QVX::Generic::PostProcessHandler>();
        engine::GameObject::Create("GameButton_Back")->AddComponent<QVX::Generic::GameButton2D>();
      });
  }
  ~SceneFlowTest() override { GenericSceneConfiguration::PAUSE_MODE = false; }

  void Boot() {
    engine::SceneManager::LoadScene(0);
    Frames(1);  // the boot scene wakes
    Frames(1);  // its connector asks for the menu on its first frame
  }
  std::string Scene() const { return engine::SceneManager::GetActiveScene().name; }
  // Usable only after Boot, since the connector's singleton is dereferenced without a check.
  Fadeable* Panel() const { return SceneConnector::Singleton->LoadingBG.Get(); }
};

}  // namespace

// A full fade takes 0.5 s, so a frame of 0.125 s changes it by a quarter. Three frames after the
// request the panel is at 0.75 and the menu is still active; the fourth makes it opaque and the
// level loads.
TEST_F(SceneFlowTest, BootLoadsTheMenuAtOnceAndLaterLoadsWaitForTheFullPanel) {
  Boot();
  EXPECT_EQ(Scene(), "Menu");
  ASSERT_TRUE(SceneConnector::Singleton);
  EXPECT_FALSE(engine::GameObject::Find("SceneConnectorCamera")) << "the boot camera is hidden";
  Frames(4);  // 0.5 s: the panel fades out in the menu
  EXPECT_FLOAT_EQ(Panel()->GetFading(), 0.0f);
  // The panel reaches zero one frame before its object is switched off.
  Frames(1);
  EXPECT_FALSE(Panel()->GetGameObject().ActiveSelf()) << "a hidden panel is switched off";
  SceneConnector::Singleton->GoToLevelByIndex(2);
  EXPECT_TRUE(Panel()->GetGameObject().ActiveSelf());
  Frames(3);
  EXPECT_EQ(Scene(), "Menu") << "0.375 s: the panel is not opaque yet";
  EXPECT_FLOAT_EQ(Panel()->GetFading(), 0.75f);
  Frames(1);
  EXPECT_EQ(Scene(), "Level2");
  EXPECT_FALSE(SceneConnector::Singleton->levelToLoad);
  EXPECT_TRUE(SceneConnector::Singleton) << "the connector outlives loads";
}

// The first request brings the panel to 0.5 in two frames. The second replaces level 2 with level
// 3 and keeps that value, so two more frames finish the fade. A restarted fade would be only half
// done by then and the menu would still be showing.
TEST_F(SceneFlowTest, ARequestDuringALoadOnlyChangesTheTarget) {
  Boot();
  Frames(5);
  SceneConnector::Singleton->GoToLevelByIndex(2);
  Frames(2);
  SceneConnector::Singleton->GoToLevelByIndex(3);
  EXPECT_FLOAT_EQ(Panel()->GetFading(), 0.5f) << "the fade goes on from where it was";
  Frames(2);
  EXPECT_EQ(Scene(), "Level3");
  EXPECT_EQ(SceneConnector::Singleton->actualLevel, 3);
}

// The target alone is not enough to clear the pause: for the four frames of the fade the level is
// still on screen and must stay paused. The flag is cleared one frame after the menu has replaced
// it.
TEST_F(SceneFlowTest, ThePauseIsClearedOnlyWhileTheMenuIsTheTarget) {
  Boot();
  SceneConnector::Singleton->GoToLevelByIndex(2);
  Frames(8);
  GenericSceneConfiguration::PAUSE_MODE = true;
  Frames(1);
  EXPECT_TRUE(GenericSceneConfiguration::PAUSE_MODE) << "a playable scene keeps its pause";
  SceneConnector::Singleton->GoToMenu();
  Frames(3);
  EXPECT_TRUE(GenericSceneConfiguration::PAUSE_MODE) << "not while the load is pending";
  Frames(1);
  EXPECT_EQ(Scene(), "Menu");
  Frames(1);
  EXPECT_FALSE(GenericSceneConfiguration::PAUSE_MODE) << "cleared as the menu's panel fades out";
}

TEST_F(SceneFlowTest, TheMenuButtonStartsTheFirstPlayableSceneOnlyWithAConnector) {
  engine::VirtualInput::RegisterButton("PlayTheGameButton");
  // Loaded without the boot scene, the menu has no connector, so the button press must pass
  // without effect.
  engine::SceneManager::LoadScene(1);  // the menu on its own
  Frames(1);
  Presser::armed = true;
  Frames(2);
  EXPECT_EQ(Scene(), "Menu");
  Boot();
  // Lets the boot fade finish, so a pending load seen below can come only from the button.
  Frames(5);
  EXPECT_FALSE(SceneConnector::Singleton->levelToLoad);
  Presser::armed = true;
  Frames(1);
  EXPECT_TRUE(SceneConnector::Singleton->levelToLoad);
  // The first playable scene is index 2, after the boot scene and the menu.
  EXPECT_EQ(SceneConnector::Singleton->actualLevel, 2);
  engine::VirtualInput::UnregisterButton("PlayTheGameButton");
}

// Both settings are static, so loading a scene must not reset them. The quality level is one below
// the detail level: 2 gives 1, and the default of 3 gives 2.
TEST_F(SceneFlowTest, DifficultyAndDetailOutliveLoads) {
  Boot();
  GenericSceneConfiguration::DIFFICULTY_MODE = GenericSceneConfiguration::Difficulty::hard;
  GenericSceneConfiguration::DEFAULT_DETAIL_LEVEL = 2;
  SceneConnector::Singleton->GoToLevelByIndex(2);
  Frames(6);
  EXPECT_EQ(GenericSceneConfiguration::DIFFICULTY_MODE, GenericSceneConfiguration::Difficulty::hard);
  EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), 1);
  // Puts the defaults back by hand, because later tests in the same process would otherwise
  // inherit them.
  GenericSceneConfiguration::DIFFICULTY_MODE = GenericSceneConfiguration::Difficulty::medium;
  GenericSceneConfiguration::DEFAULT_DETAIL_LEVEL = 3;
}

// The configuration applies its values when the request flag is set and then clears the flag.
// Changes made elsewhere afterwards therefore stay until someone sets the flag again.
TEST_F(SceneFlowTest, TheDetailLevelIsAppliedOncePerRequest) {
  engine::SceneManager::LoadScene(2);
  Frames(2);
  engine::Camera* camera = engine::Camera::Main();
  EXPECT_TRUE(engine::RenderSettings::Fog());
  EXPECT_FLOAT_EQ(camera->FarClipPlane(), 900.0f);
  EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), 2);
  engine::RenderSettings::SetFog(false);
  camera->SetFarClipPlane(50.0f);
  Frames(3);
  EXPECT_FALSE(engine::RenderSettings::Fog()) << "a spent request applies nothing";
  GenericSceneConfiguration::Singleton->applyDetailLevelNeeded = true;
  Frames(1);
  EXPECT_TRUE(engine::RenderSettings::Fog());
  EXPECT_FLOAT_EQ(camera->FarClipPlane(), 900.0f);
}

// The request is used up on the first frame even though there is no camera to configure, so a
// camera that arrives later does not bring the fog on.
TEST_F(SceneFlowTest, WithoutACameraTheRequestIsSpentAndNothingChanges) {
  Build([] {
    auto* config = engine::GameObject::Create("Config")->AddComponent<GenericSceneConfiguration>();
    config->FogEnabled = true;
  });
  Frames(1);
  EXPECT_FALSE(GenericSceneConfiguration::Singleton->applyDetailLevelNeeded);
  MakeCamera();
  Frames(1);
  EXPECT_FALSE(engine::RenderSettings::Fog());
}

TEST_F(SceneFlowTest, EffectsAreSwitchedByNameAndTheBlurFollowsThePause) {
  engine::SceneManager::LoadScene(2);
  Frames(2);
  // A missing effect also reads as false, so the checks for a disabled effect rely on MakeCamera
  // having attached it.
  auto effect = [](const char* name) {
    for (auto* e : engine::Camera::Main()->GetGameObject().GetComponents<QVX::Generic::ImageEffect>())
      if (e->TypeName() == name) return e->Enabled();
    return false;
  };
  EXPECT_TRUE(effect("Grayscale"));
  EXPECT_FALSE(effect("SepiaTone"));
  EXPECT_FALSE(effect("Blur"));
  // The blur is updated every frame from the pause flag and needs no new detail request, unlike
  // the grayscale setting.
  GenericSceneConfiguration::PAUSE_MODE = true;
  Frames(1);
  EXPECT_TRUE(effect("Blur"));
  GenericSceneConfiguration::PAUSE_MODE = false;
  Frames(1);
  EXPECT_FALSE(effect("Blur"));
}

// The level contains a back button object, which the Escape key stands in for. The target changes
// to the menu within the frame that sees the key, while the scene itself changes only after the
// panel has faded in.
TEST_F(SceneFlowTest, HoldingEscapeOnAPlayableSceneWithABackButtonGoesToTheMenu) {
  Boot();
  SceneConnector::Singleton->GoToLevelByIndex(2);
  // Covers both the fade into the level and the fade out afterwards, so the key meets a scene at
  // rest.
  Frames(8);
  ASSERT_EQ(Scene(), "Level2");
  auto& device = engine_.Service<engine::InputSystem>().State();
  device.SetKey(engine::KeyCode::Escape, true);
  Frames(1);
  device.SetKey(engine::KeyCode::Escape, false);
  EXPECT_EQ(SceneConnector::Singleton->actualLevel, 1);
  Frames(5);
  EXPECT_EQ(Scene(), "Menu");
}
