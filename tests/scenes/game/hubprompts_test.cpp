// The hub scene's prompts as authored, pressed by their buttons: the rate prompt's
// stars and rate button, the share prompt, the follow button and the exit popup.
#include "ads/admanager.h"
#include "ads/coinsaddedpopup.h"
#include "ads/exitpopup.h"
#include "menus/upgradepage.h"
#include "platform/services/device.h"
#include "platform/services/scripteddevice.h"
#include "platform/services/scriptedwebviewbridge.h"
#include "platform/ui/uidriver.h"
#include "scenes/game/gamescenes.h"
#include "tests/gamesupport/gamefixture.h"

using namespace engine;

namespace {

// Boots the hub scene on a scripted device and web view, so a test can read back the opened pages,
// service calls and quits. A test has to call Boot first: until then `device_` and `hub_` are
// null.
class HubPrompts : public gametest::GameFixture {
 protected:
  void Boot(NetworkReachability reachability = NetworkReachability::ViaLocalArea) {
    DeviceFacts facts;
    facts.reachability = reachability;
    device_ = UseDevice(facts);
    // Device, web view and the stored gift flag are all in place before the scene loads, so the
    // hub already finds them in its first frames.
    Services::SetWebView(web_);
    PlayerPrefs::SetString("IsGotWelcomeGift", "true");
    scenes::RegisterGameScenes();
    SceneManager::LoadScene(0);
    Step(2);
    hub_ = AdManager::instance.Get();
    // ASSERT in a helper returns from the helper only; the test body itself would carry on.
    ASSERT_NE(hub_, nullptr);
  }
  void Press(const char* button) {
    ASSERT_TRUE(UiDriver::Click(button)) << button;
    Step();
  }
  static bool PopupShowing() {
    CoinsAddedPopUp* p = CoinsAddedPopUp::instance.Get();
    return p && p->GetGameObject().ActiveInHierarchy();
  }
  int Cash() const { return PlayerPrefs::GetInt(Upgradepage::Totalcash, 0); }

  std::shared_ptr<ScriptedDevice> device_;
  std::shared_ptr<ScriptedWebViewBridge> web_ = std::make_shared<ScriptedWebViewBridge>();
  AdManager* hub_ = nullptr;
};

TEST_F(HubPrompts, FourStarsAndRateOpenTheStorePageAndPayTheRateCoins) {
  Boot();
  hub_->ShowRatePopUp();
  StepSeconds(0.5);
  Press("Star4");
  EXPECT_FALSE(UiDriver::CanClick("ThankYouBtn"));
  // Read just before the press, so the check below measures this reward alone.
  const int cash = Cash();
  Press("RateBtn");
  EXPECT_EQ(device_->OpenedUrls(), std::vector<std::string>{"market://details?id=" + Device::ApplicationIdentifier()});
  // The coins do not come with the press; they are looked for after this wait.
  StepSeconds(2.1);
  EXPECT_EQ(Cash(), cash + hub_->RateCoins);
  EXPECT_TRUE(PopupShowing());
}

TEST_F(HubPrompts, ShareAndTheFollowButtonPayAndTheirFlagsStay) {
  Boot();
  hub_->ShowSharePopUp();
  StepSeconds(3.1);  // the close button grows in last
  int cash = Cash();
  Press("ShareBtn");
  EXPECT_EQ(web_->Calls().back(), (ServiceCall{"FBShare", {hub_->ShareUrl}}));
  StepSeconds(2.1);
  EXPECT_EQ(Cash(), cash + hub_->ShareCoins);
  EXPECT_EQ(PlayerPrefs::GetString("IsFBShared"), "true");
  ASSERT_TRUE(PopupShowing());
  StepSeconds(3);
  Press("CoinsCloseBtn");
  ASSERT_FALSE(PopupShowing());
  // Read again, because the share coins are already in the balance.
  cash = Cash();
  Press("FacebookBtn");  // the follow button offers Facebook first
  EXPECT_EQ(PlayerPrefs::GetString("FacebookUsed"), "true");
  // Once Facebook is used, the follow offer moves on to YouTube.
  EXPECT_TRUE(UiDriver::CanClick("YoutubeBtn"));
  StepSeconds(2.1);
  // Any gain passes; the amount is not pinned here.
  EXPECT_GT(Cash(), cash);
}

TEST_F(HubPrompts, OfflineTheBackKeyOpensAndClosesTheInGamePopup) {
  Boot(NetworkReachability::NotReachable);
  ExitPopUp* exit = ExitPopUp::instance.Get();
  ASSERT_NE(exit, nullptr);
  exit->BackPressed();
  StepSeconds(1.2);
  EXPECT_TRUE(exit->isNativeExtiOpened);
  Press("NoBtn");
  EXPECT_FALSE(exit->isNativeExtiOpened);
  // Opened a second time to show that No leaves the popup usable. Yes then reaches the scripted
  // device, which counts the quit while the test runs on.
  exit->BackPressed();
  StepSeconds(1.2);
  Press("YesBtn");
  EXPECT_EQ(device_->QuitCount(), 1);
}

}  // namespace
