/*
 * Checks the loading overlay, which fades out, and the short messages, which queue up. Both are
 * reached through static calls that find the overlay of the current scene, so the fixture builds
 * such a scene and keeps its component in loading_ for the helpers to read. Time passes by
 * stepping, and most checks look shortly before and after a moment at which something should
 * change. The last test makes the same calls with no overlay present.
 */
#include "combat/commonloading.h"

#include "tests/gamesupport/gamefixture.h"

using namespace engine;

namespace {

class Overlay : public gametest::GameFixture {
 protected:
  Overlay() {
    SceneManager::Register(0, "Scene", [this] {
      GameObject* root = GameObject::Create("CommonLoading");
      loading_ = root->AddComponent<CommonLoading>();
      GameObject* overlay = GameObject::Create("LoadingOverlay", &root->GetTransform());
      loading_->commonLoading = overlay;
      loading_->FadeObj = GameObject::Create("Fade", &overlay->GetTransform())->AddComponent<Image>();
      loading_->FadeObj2 = GameObject::Create("Logo", &overlay->GetTransform())->AddComponent<Image>();
      loading_->FadeObj3 = GameObject::Create("Spinner", &overlay->GetTransform())->AddComponent<Image>();
      // Half transparent on purpose: 0.5 means untouched, 1 means shown, and a fade moves it away
      // from both.
      loading_->FadeObj->SetColor({0.2f, 0.3f, 0.4f, 0.5f});
      GameObject* toast = GameObject::Create("Toast", &root->GetTransform());
      loading_->toastObj = toast;
      loading_->toastMsgTxt = toast->AddComponent<Text>();
    });
    SceneManager::LoadScene(0);
    // loading_ is null until the scene function has run, so the scene has to be up before a test
    // begins.
    Step();
  }
  bool OverlayOn() const { return loading_->commonLoading->ActiveSelf(); }
  bool ToastOn() const { return loading_->toastObj->ActiveSelf(); }
  std::string ToastText() const { return loading_->toastMsgTxt->GetText(); }

  CommonLoading* loading_ = nullptr;
};

TEST_F(Overlay, IsOffAfterWakeAndOpaqueWhenShownTwice) {
  EXPECT_FALSE(OverlayOn());
  CommonLoading::showLoading();
  // A second call must leave the overlay on; it does not toggle.
  CommonLoading::showLoading();
  EXPECT_TRUE(OverlayOn());
  EXPECT_FLOAT_EQ(loading_->FadeObj->GetColor().a, 1.0f);
  EXPECT_FLOAT_EQ(loading_->FadeObj3->GetColor().a, 1.0f);
  EXPECT_EQ(loading_->FadeObj2->GetColor(), Color::White());
}

TEST_F(Overlay, HidingFadesOverASecondThenSwitchesOff) {
  CommonLoading::showLoading();
  CommonLoading::hideLoading();
  StepSeconds(0.5);
  EXPECT_TRUE(OverlayOn());
  const float a = loading_->FadeObj->GetColor().a;
  // Halfway through a fade of one second the alpha is near 0.5; the wide bounds leave room for the
  // frame in which the fade starts.
  EXPECT_GT(a, 0.3f);
  EXPECT_LT(a, 0.7f);
  EXPECT_FLOAT_EQ(loading_->FadeObj2->GetColor().a, a);
  // 1.06 s after the hide, three frames beyond the end of the fade.
  StepSeconds(0.56);
  EXPECT_FALSE(OverlayOn());
}

TEST_F(Overlay, HidingWhileOffDoesNotFadeAndStaysOff) {
  CommonLoading::hideLoading();
  // Had a fade started, the alpha would have moved from its first value by now.
  StepSeconds(0.5);
  EXPECT_FLOAT_EQ(loading_->FadeObj->GetColor().a, 0.5f);  // untouched
  StepSeconds(0.6);
  EXPECT_FALSE(OverlayOn());
}

TEST_F(Overlay, AShowDuringTheFadeStaysOnAndOpaque) {
  CommonLoading::showLoading();
  CommonLoading::hideLoading();
  StepSeconds(0.5);
  CommonLoading::showLoading();
  // Now 1.06 s after the hide, when the old fade would have switched the overlay off; the show in
  // between has to cancel it.
  StepSeconds(0.56);
  EXPECT_TRUE(OverlayOn());
  EXPECT_FLOAT_EQ(loading_->FadeObj->GetColor().a, 1.0f);
  EXPECT_FLOAT_EQ(loading_->FadeObj3->GetColor().a, 1.0f);
  CommonLoading::hideLoading();  // a later hide still ends it
  StepSeconds(1.06);
  EXPECT_FALSE(OverlayOn());
}

TEST_F(Overlay, ThreeToastsWithinAFifthOfASecondShowTwoSecondsApart) {
  StepSeconds(1.0);
  CommonLoading::showToastMsg("one");
  StepSeconds(0.1);
  CommonLoading::showToastMsg("two");
  StepSeconds(0.1);
  CommonLoading::showToastMsg("three");
  // The first text is already on the screen, so it is not in the queue.
  EXPECT_EQ(CommonLoading::burstmessages, (std::vector<std::string>{"two", "three"}));
  // Gives "-" while the toast is off, so that a gap between two messages would show up in the
  // list.
  auto shown = [&] { return ToastOn() ? ToastText() : std::string("-"); };
  // From the first toast: "one" for 2 s, then "two" for 2 s, then "three" for 2 s.
  StepSeconds(0.2);  // now 0.4 s after "one"
  std::vector<std::string> seen;  // every half second
  // Samples at 0.4, 0.9, 1.4 and 1.9 s see "one", those from 2.4 to 3.9 s "two", those from 4.4 to
  // 5.9 s "three", and the last two an empty screen.
  for (int i = 0; i < 14; ++i) {
    seen.push_back(shown());
    StepSeconds(0.5);
  }
  const std::vector<std::string> expected = {"one",   "one",   "one",   "one",   "two", "two", "two",
                                             "two",   "three", "three", "three", "three", "-",  "-"};
  EXPECT_EQ(seen, expected);
  EXPECT_TRUE(CommonLoading::burstmessages.empty());
}

TEST_F(Overlay, TheSameTextPostedThreeTimesShowsOnceNowAndOnceFromTheQueue) {
  StepSeconds(1.0);
  CommonLoading::showToastMsg("same");
  CommonLoading::showToastMsg("same");
  CommonLoading::showToastMsg("same");
  // The first call shows the text, the second queues it, and the third finds it waiting and adds
  // nothing.
  EXPECT_EQ(CommonLoading::burstmessages, (std::vector<std::string>{"same"}));
  EXPECT_EQ(log_.Count("same"), 1);
  StepSeconds(2.02);
  EXPECT_TRUE(ToastOn());
  // The log gains a line when a text is shown, not when it is queued, so the count rises as the
  // queue is served.
  EXPECT_EQ(log_.Count("same"), 2);
  EXPECT_TRUE(CommonLoading::burstmessages.empty());
  StepSeconds(2.02);
  EXPECT_FALSE(ToastOn());
}

TEST_F(Overlay, TheFirstToastOfTheRunShowsAtOnce) {
  CommonLoading::showToastMsg("early");
  EXPECT_TRUE(ToastOn());
  EXPECT_EQ(ToastText(), "early");
}

TEST_F(Overlay, AToastDoesNotAdvanceWhileTheGameClockIsStopped) {
  StepSeconds(1.0);
  CommonLoading::showToastMsg("paused");
  Time::SetTimeScale(0.0f);
  // These 5 s are more than a toast's two, yet none of them count; its time starts to run once the
  // scale is back at 1.
  StepSeconds(5.0);
  EXPECT_TRUE(ToastOn());
  Time::SetTimeScale(1.0f);
  StepSeconds(2.02);
  EXPECT_FALSE(ToastOn());
}

TEST(OverlayMissing, StaticCallsWithoutAnOverlayDoNothing) {
  // Clears what earlier tests left in the static members, as there is no fixture here to do it.
  gametest::GameFixture::ResetGameState();
  Debug::SetQuiet(true);
  LogCapture log;
  Engine engine;
  CommonLoading::showLoading();
  CommonLoading::hideLoading();
  CommonLoading::showToastMsg("nobody");
  // Three calls find no overlay, but the notice is logged once.
  EXPECT_EQ(log.Count("CommonLoading: no overlay in this scene"), 1);
  EXPECT_EQ(log.Count("nobody"), 1);  // the toast still reaches the log
}

}  // namespace
