/*
 * Drives the boot loader through its whole sequence: it picks a quality level, preloads pools,
 * moves to the login scene, then switches listed objects on one per frame while a caption and a
 * bar show progress. Boot registers the three scenes, builds the loader by hand in scene 0 and
 * loads it; the tests then step the clock and read the loader's counter, its RunOnce flag and its
 * pending invokes. RunOnce turning false marks success, which leads to the menu, or leaves a fresh
 * user on the login scene. The loader, its canvas and its assets are kept alive across scene
 * loads, because the stepping goes on after the login scene has replaced the first one.
 */
#include "combat/smoothsceneloader.h"

#include "combat/commonloading.h"
#include "combat/dontdestroyonload.h"
#include "platform/render/qualitysettings.h"
#include "tests/gamesupport/gamefixture.h"

using namespace engine;
using KeepAlive = ::DontDestroyOnLoad;

namespace {

// Each limit belongs to the level below it: 1024 gives 2 and 1025 gives 3. Zero and negative sizes
// fall to level 0.
TEST(QualityLevel, ExactThresholdsGiveTheLowerLevel) {
  const std::pair<int, int> cases[] = {{4096, 3}, {1025, 3}, {1024, 2}, {513, 2}, {512, 1},
                                       {257, 1},  {256, 0},  {1, 0},    {0, 0},   {-5, 0}};
  for (auto [mb, level] : cases) EXPECT_EQ(SmoothSceneLoader::QualityLevelFor(mb), level) << mb;
}

class Loader : public gametest::GameFixture {
 protected:
  // A loader scene with `length` listed objects; the login and menu scenes beside it.
  void Boot(int length, int objectsToLoad, DeviceFacts facts = {}) {
    // The device is set before the scene loads because the loader reads the graphics memory as it
    // wakes.
    UseDevice(facts);
    SceneManager::Register(0, "Loader", [this, length, objectsToLoad] {
      GameObject* o = GameObject::Create("SmoothSceneLoader");
      o->AddComponent<KeepAlive>();
      loader_ = o->AddComponent<SmoothSceneLoader>();
      loader_->ObjectsToLoad = objectsToLoad;
      GameObject* canvas = GameObject::Create("ProgressCanvas");
      canvas->AddComponent<KeepAlive>();
      loader_->tempCanvas = canvas->AddComponent<Canvas>();
      loader_->MInfo_txt = GameObject::Create("Caption", &canvas->GetTransform())->AddComponent<Text>();
      loader_->MInfo_Loader = GameObject::Create("Bar", &canvas->GetTransform())->AddComponent<Image>();
      GameObject* assets = GameObject::Create("Assets");
      // The items hang under this one kept object, so they outlive the first scene with it and can
      // still be switched on during the login scene.
      assets->AddComponent<KeepAlive>();
      for (int i = 0; i < length; ++i) {
        GameObject* item = GameObject::Create("Item" + std::to_string(i), &assets->GetTransform());
        // Items start switched off, so whatever Switched reports as on was turned on by the
        // loader.
        item->SetActive(false);
        loader_->allSceneObjects.emplace_back(item);
      }
    });
    auto overlayScene = [] {
      GameObject* o = GameObject::Create("CommonLoading");
      o->AddComponent<CommonLoading>()->commonLoading = GameObject::Create("LoadingOverlay", &o->GetTransform());
    };
    SceneManager::Register(1, "Login_scene", overlayScene);
    SceneManager::Register(2, "Menu", overlayScene);
    SceneManager::LoadScene(0);
    Step();
  }
  // The frames of the repeating step: one per frame from 0.3 s on.
  void StepPastDelay() { StepSeconds(0.3); }
  std::vector<bool> Switched() const {
    std::vector<bool> on;
    // An entry whose object is gone counts as off; the handle is tested before it is followed.
    for (auto& h : loader_->allSceneObjects) on.push_back(h && h->ActiveSelf());
    return on;
  }
  std::string Caption() const { return loader_->MInfo_txt->GetText(); }
  bool CanvasGone() const { return !loader_->tempCanvas; }

  SmoothSceneLoader* loader_ = nullptr;
};

TEST_F(Loader, WakingSetsTheQualityLevelAndLogsTheDevice) {
  Boot(4, 2, DeviceFacts{.graphicsMemoryMB = 512, .processorCount = 4, .maxTextureSize = 2048, .shaderLevel = 35});
  // 512 MB sits exactly on a limit and so takes the lower level, 1.
  EXPECT_EQ(QualitySettings::GetQualityLevel(), 1);
  EXPECT_TRUE(log_.Contains("512___ 4  ----------  2048  ----------  35"));
  EXPECT_EQ(SmoothSceneLoader::mee.Get(), loader_);
}

TEST_F(Loader, PreloadsTheFourNamedPools) {
  // The templates must be known before Boot, since the pools are filled from them by name.
  for (const char* name : {"Blood", "Hit_anyting", "shell", "RifleShootParticles"})
    Templates::Register(name, [](GameObject&) {});
  Boot(4, 2);
  Step();
  const std::pair<const char*, size_t> pools[] = {{"Blood", 5}, {"Hit_anyting", 10}, {"shell", 5}, {"RifleShootParticles", 5}};
  for (auto [name, size] : pools) EXPECT_EQ(ExtensionsPirnQX::AllkeyArrays[name].size(), size) << name;
}

TEST_F(Loader, SwitchesToTheLoginSceneAfterAThirdOfASecond) {
  Boot(4, 2, DeviceFacts{.graphicsMemoryMB = 3000});
  // The switch is due after about a third of a second: at 0.26 s the first scene is still active,
  // and by 0.36 s the move has been logged. The load itself may take a little longer, hence the
  // wait of up to 0.2 s.
  StepSeconds(0.26);
  EXPECT_EQ(SceneManager::GetActiveScene().name, "Loader");
  StepSeconds(0.1);
  EXPECT_TRUE(log_.Contains("GPU Memory=3000"));
  StepUntil([] { return SceneManager::GetActiveScene().name == "Login_scene"; }, 0.2);
  EXPECT_EQ(SceneManager::GetActiveScene().name, "Login_scene");
  ASSERT_NE(loader_, nullptr);  // kept alive
  // The handle still resolves, so the loader outlived the scene that built it.
  EXPECT_TRUE(SmoothSceneLoader::mee);
}

TEST_F(Loader, AListOfTenSwitchesOnZeroToSevenAndStopsAtEight) {
  Boot(10, 8);
  StepPastDelay();
  StepSeconds(1.0);
  // Eight steps switch on indexes 0 to 7. The target of 8 is met on the same step at which a list
  // of ten stops.
  EXPECT_EQ(loader_->counter, 8);
  EXPECT_EQ(Switched(), (std::vector<bool>{true, true, true, true, true, true, true, true, false, false}));
  EXPECT_FALSE(loader_->IsInvoking("RunnTimerUpdate"));
  // Success on the last step: the menu follows 2 s later.
  EXPECT_FALSE(loader_->RunOnce);
  EXPECT_EQ(Caption(), "SuccessFully Loaded Assets Connecting to server...");
  EXPECT_TRUE(log_.Contains("Fuserrrr "));
  StepUntil([] { return SceneManager::GetActiveScene().name == "Menu"; }, 3.0);
  EXPECT_EQ(SceneManager::GetActiveScene().name, "Menu");
  EXPECT_TRUE(CanvasGone());
}

TEST_F(Loader, TheMenuLoadsTwoSecondsAfterTheLastStep) {
  Boot(10, 8);
  StepPastDelay();
  ASSERT_TRUE(StepUntil([&] { return !loader_->RunOnce; }, 1.0));
  const double success = Now();
  // LoadMenu stays pending from the success until it fires, so the end of the invoke gives the
  // moment of the menu load. The tolerance of 0.03 s allows for whole frames.
  ASSERT_TRUE(StepUntil([&] { return loader_->IsInvoking("LoadMenu") == false; }, 3.0));
  EXPECT_NEAR(Now() - success, 2.0, 0.03);
}

TEST_F(Loader, ATargetBeyondTheListNeverSucceedsAndTheBootStaysOnTheLoginScene) {
  Boot(10, 9);
  StepPastDelay();
  StepSeconds(5.0);
  // The stop depends on the list's length, not on the target: ten objects end at 8, so a target of
  // 9 is never met, RunOnce stays true and no menu load follows.
  EXPECT_EQ(loader_->counter, 8);
  EXPECT_TRUE(loader_->RunOnce);
  EXPECT_EQ(SceneManager::GetActiveScene().name, "Login_scene");
  EXPECT_EQ(Caption(), "Intializing data objects  8 / 9");
}

TEST_F(Loader, CaptionsCountStepsAndChangeAfterStepTwo) {
  Boot(10, 1000);
  ASSERT_TRUE(StepUntil([&] { return loader_->counter == 1; }, 1.0));  // one step per frame
  EXPECT_EQ(Caption(), "Validating profile  1 / 1000");
  // The bar shows the counter over the target: 1 / 1000 = 0.001.
  EXPECT_FLOAT_EQ(loader_->MInfo_Loader->FillAmount(), 0.001f);
  Step();
  EXPECT_EQ(Caption(), "Validating profile  2 / 1000");
  Step();
  EXPECT_EQ(Caption(), "Intializing data objects  3 / 1000");
}

TEST_F(Loader, ALongListChangesCaptionsEvery450StepsAndKeepsTheLastOnePastTheEnd) {
  Boot(2100, 2000);
  // The captions are replaced after the boot but before the repeating step starts, so every step
  // reads these three.
  loader_->loadingdummytxts = {"a", "b", "c"};
  std::vector<std::pair<int, std::string>> seen;
  for (int step = 1; step <= 1999; ++step) {
    ASSERT_TRUE(StepUntil([&] { return loader_->counter == step; }, 1.0));
    if (step == 2 || step == 3 || step == 452 || step == 453 || step == 903 || step == 1999)
      seen.emplace_back(step, Caption().substr(0, 1));
  }
  const std::vector<std::pair<int, std::string>> expected = {{2, "a"},   {3, "b"},   {452, "b"},
                                                             {453, "c"}, {903, "c"}, {1999, "c"}};
  EXPECT_EQ(seen, expected);
  // The caption index moves on at steps 3, 453, 903, 1353 and 1803, five times by step 1999. From
  // 903 on there is no further caption, so "c" stays on show while the index keeps rising.
  EXPECT_EQ(loader_->mcount, 5);  // past the end of the three captions
  // This is step 2000, which meets the target.
  Step();
  EXPECT_FALSE(loader_->RunOnce);
}

class LoaderShortList : public Loader, public ::testing::WithParamInterface<int> {};

TEST_P(LoaderShortList, NeverCancelsTheStepAndDoesNoHarm) {
  const int length = GetParam();
  // The target is 1, or 0 for an empty list, so that success can be reached at each length.
  Boot(length, length > 0 ? 1 : 0);
  StepPastDelay();
  StepSeconds(3.0);
  // With two objects or fewer the repeating step is not cancelled. It must then stop counting at
  // the list's end, reach the menu and touch nothing past the list.
  EXPECT_TRUE(loader_->IsInvoking("RunnTimerUpdate"));
  EXPECT_EQ(loader_->counter, length);
  EXPECT_FALSE(loader_->RunOnce);
  EXPECT_EQ(SceneManager::GetActiveScene().name, "Menu");
}

INSTANTIATE_TEST_SUITE_P(Lengths, LoaderShortList, ::testing::Values(0, 1, 2));

TEST_F(Loader, AFreshUserEndsOnTheLoginSceneWithTheTutorialFlag) {
  PlayerPrefs::SetString("freshUser", "true");
  Boot(10, 8);
  StepPastDelay();
  StepSeconds(4.0);
  EXPECT_TRUE(SmoothSceneLoader::NeedTutorial);
  // The same boot without the preference reaches the menu in this time. A fresh user stays on the
  // login scene, yet the progress canvas goes all the same.
  EXPECT_EQ(SceneManager::GetActiveScene().name, "Login_scene");
  EXPECT_TRUE(CanvasGone());
  EXPECT_TRUE(log_.Contains("Fuserrrr true"));
}

TEST_F(Loader, ListedObjectsThatWentAwayAreSkipped) {
  Boot(6, 4);
  Destroy(loader_->allSceneObjects[1].Get());
  // Two kinds of empty entry: item 1's object is destroyed while its handle remains, and item 2's
  // handle is cleared.
  loader_->allSceneObjects[2].Reset();
  StepPastDelay();
  StepSeconds(0.5);
  // Skipped entries still count as steps: four steps cover indexes 0 to 3, though just 0 and 3
  // have something to switch on.
  EXPECT_EQ(loader_->counter, 4);
  EXPECT_EQ(Switched(), (std::vector<bool>{true, false, false, true, false, false}));
}

TEST_F(Loader, ForcingSwitchesOnEveryRemainingObject) {
  Boot(10, 8);
  StepPastDelay();
  StepSeconds(1.0);
  loader_->ActiveALlObjectsForcily();
  // The steps ended at 8 of 10, so 8 and 9 are what is left to force on.
  EXPECT_TRUE(log_.Contains("Forcefully Loading..Remaining objects =  2"));
  EXPECT_EQ(Switched(), std::vector<bool>(10, true));
  EXPECT_EQ(loader_->counter, 10);
}

}  // namespace
