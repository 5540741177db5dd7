// The web-view bridge, the menu-ad popup, the more-games tiles and the exit decision.
#include "servicesfixture.h"
#include "ads/lcmoregames.h"
#include "platform/services/device.h"

using namespace engine;
using adstest::ServicesFixture;

namespace {

class WebView : public ServicesFixture {};

// The complete recording is compared, so the order counts as well: SetToastObj has to come before
// the first toast, and the exit view is preloaded before the more-games view.
TEST_F(WebView, EveryPluginCallHasItsNameAndArguments) {
  BuildServicesHub([](AdManager& hub) {
    hub.MgLink = "https://mg.example/";
    hub.ExitLink = "https://exit.example/";
    hub.ShareUrl = "https://share.example/";
  });
  hub_->ShowToast("Video not ready");
  webView_->LoadDummyUrls();
  hub_->ShowMoreGames();
  hub_->FacebookShare(0);
  hub_->ShareIT();
  const std::string id = Device::ApplicationIdentifier();
  const std::vector<ServiceCall> expected = {
      {"SetToastObj", {}},
      {"ShowToastMessage", {"Video not ready"}},
      {"LoadDummyExitView", {"https://exit.example/"}},
      {"LoadDummyMoreGamesView", {"https://mg.example/"}},
      {"showMoreGamesView", {"https://mg.example/", id}},
      {"FBShare", {"https://share.example/"}},
      {"shareIt", {"2"}},
  };
  EXPECT_EQ(web_->Calls(), expected);
  // The more-games page was opened and nothing has closed it, so its flag still stands.
  EXPECT_TRUE(webView_->showWebView);
}

// The presses share one hub and build on each other. The first opens the exit page, the second
// hides it and the third opens it again. Before the fourth the plugin reports its page closed, so
// that press opens instead of hiding. The more-games page then opens while the exit page is still
// up, and the last two presses each hide one of them.
TEST_F(WebView, TheBackKeyClosesAnOpenPageBeforeItOpensTheExitPage) {
  BuildServicesHub([](AdManager& hub) { hub.ExitLink = "https://exit.example/"; });
  const std::string id = Device::ApplicationIdentifier();
  const ServiceCall exitPage{"showExitView", {"https://exit.example/", id}}, hide{"hideWebView", {}};
  struct Press {
    const char* before;  // "" nothing, "more" the more-games page opens, "closed" the plugin closed its page
    ServiceCall call;
  };
  const Press presses[] = {{"", exitPage}, {"", hide}, {"", exitPage}, {"closed", exitPage}, {"more", hide}, {"", hide}};
  for (const Press& p : presses) {
    SCOPED_TRACE(p.call.method);
    const size_t before = web_->Calls().size();
    if (std::string(p.before) == "more") hub_->ShowMoreGames();
    if (std::string(p.before) == "closed") {
      // The plugin's message is delivered first and a frame is stepped before the flag is read, so
      // the hub side has had its turn to handle it.
      web_->Deliver("vireohideWebView", {""});
      Step();
      EXPECT_FALSE(webView_->showExitView);
    }
    webView_->BackPressedAction();
    // Opening the more-games page records a call of its own, so that press accounts for two calls
    // and the others for one.
    ASSERT_EQ(web_->Calls().size(), before + (std::string(p.before) == "more" ? 2 : 1));
    EXPECT_EQ(web_->Calls().back(), p.call);
  }
}

// An accepted name has at least two parts joined by dots, made of letters, digits or underscores
// in these samples. "racer" has no dot, "com..b" has an empty part, and "&referrer=x" would add a
// parameter to the store address. The five refused names match the five log lines counted at the
// end.
TEST_F(WebView, OpenLinkTakesOnlyAPackageNameIntoTheStoreAddress) {
  BuildServicesHub();
  const std::pair<const char*, bool> ids[] = {{"com.korvo.racer", true}, {"com.a_b.c2", true}, {"racer", false},
                                              {"com.a.b&referrer=x", false}, {"https://evil.example/x", false},
                                              {"com..b", false}, {"", false}};
  for (const auto& [arg, ok] : ids) web_->Deliver("OpenLink", {arg});
  web_->Deliver("ExitApp", {""});
  Step();
  EXPECT_EQ(device_->OpenedUrls(), (std::vector<std::string>{"market://details?id=com.korvo.racer",
                                                             "market://details?id=com.a_b.c2"}));
  EXPECT_EQ(device_->QuitCount(), 1);
  EXPECT_EQ(log_.Count("------- OpenLink refused: not a package name"), 5);
}

// The failure is armed before the hub is built and must end as a log line that joins the class,
// the method and the plugin's message. The toast call itself returns normally.
TEST_F(WebView, AFailingCallIsLoggedAndTheGameGoesOn) {
  web_->SetFailure("ShowToastMessage", "no activity");
  BuildServicesHub();
  hub_->ShowToast("hi");
  EXPECT_TRUE(log_.Contains("------- com.korvo.webviewhandler.WebViewActivity.ShowToastMessage failed: no activity"));
}

// The rows run in sequence on one hub, and the two flags are the state expected after each. The
// third row opens the exit page, the fourth fails to hide it and so leaves exitView set, and the
// fifth closes it. The last two rows do the same for webView: the page opens, then a failed hide
// leaves it marked as open.
TEST_F(WebView, AFailedPageCallIsReportedAndLeavesThePageFlagsAsTheyWere) {
  BuildServicesHub([](AdManager& hub) { hub.ExitLink = "https://exit.example/"; });
  // This local type hides the fixture's Step method inside this test, so frames cannot be stepped
  // by that name here.
  struct Step {
    const char* failing;  // the plugin method that fails, "" none
    bool more;            // the more-games page is asked for, else the back key pressed
    bool ok, webView, exitView;
  } steps[] = {
      {"showMoreGamesView", true, false, false, false},
      {"showExitView", false, false, false, false},
      {"", false, true, false, true},             // the exit page opens
      {"hideWebView", false, false, false, true},  // it cannot close: still open
      {"", false, true, false, false},
      {"", true, true, true, false},
      {"hideWebView", false, false, true, false},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(testing::Message() << (s.more ? "more games" : "back") << ", failing " << s.failing);
    // A failure stays armed until it is changed, so all three methods are reset before each row.
    // The fifth row needs hideWebView to work right after the fourth made it fail.
    web_->SetFailure("showMoreGamesView", "");
    web_->SetFailure("showExitView", "");
    web_->SetFailure("hideWebView", "");
    if (*s.failing) web_->SetFailure(s.failing, "no activity");
    EXPECT_EQ(s.more ? webView_->ShowMoreGames() : webView_->BackPressedAction(), s.ok);
    EXPECT_EQ(webView_->showWebView, s.webView);
    EXPECT_EQ(webView_->showExitView, s.exitView);
  }
  EXPECT_TRUE(log_.Contains("------- com.korvo.webviewhandler.WebViewActivity.showExitView failed: no activity"));
}

// Both links go through the same course, and the page closes on the click either way. Only the
// market link reaches the device; the intent link is dropped.
TEST_F(WebView, TheMenuAdOpensOnceAfterItsDelayAndItsClickOpensASafeLinkAndCloses) {
  for (const char* link : {"market://details?id=com.korvo.racer", "intent://evil"}) {
    SCOPED_TRACE(link);
    // The device is replaced for each link, so the count of opened addresses starts from none.
    device_ = NewLaterRun();
    Engine engine;
    MenuAdPage* page = nullptr;
    AdManager* hub = nullptr;
    SceneManager::Register(0, "0_AdManager", [&] {
      GameObject* o = GameObject::Create("Hub");
      // The hub and its page are still read after scene 1 is loaded further down, so they have to
      // outlive that load.
      o->AddComponent<adstest::KeepAlive>();
      hub = o->AddComponent<AdManager>();
      hub->menuAdImg = "image";
      hub->MenuAdLinkTo = link;
      page = GameObject::Create("MenuAdPage", &o->GetTransform())->AddComponent<MenuAdPage>();
      page->MenuAdImg = GameObject::Create("Img", &page->GetGameObject().GetTransform())->AddComponent<Image>();
    });
    SceneManager::Register(1, "1_Loader", [] {});
    SceneManager::LoadScene(0);
    engine.StepFrames(3, kDt);  // the loader scene loads at once: the image is there
    ASSERT_TRUE(hub->IsMenuLoaded);
    // IsMenuAdOpened is already true while the page is still inactive: the flag marks the ad as
    // taken up, and the page appears only after its delay.
    EXPECT_TRUE(hub->IsMenuAdOpened);
    EXPECT_FALSE(page->GetGameObject().ActiveSelf());
    engine.StepFrames(static_cast<int>(1.1f / kDt), kDt);
    ASSERT_TRUE(page->GetGameObject().ActiveSelf());
    page->SetMenuAdTexture();
    EXPECT_EQ(page->MenuAdImg->Sprite(), "image");
    page->MenuAdClick();
    EXPECT_FALSE(page->GetGameObject().ActiveSelf());
    EXPECT_EQ(device_->OpenedUrls().size(), std::string(link).starts_with("market") ? 1u : 0u);
    SceneManager::LoadScene(1);
    engine.StepFrames(int(2 / kDt), kDt);
    EXPECT_FALSE(page->GetGameObject().ActiveSelf());  // offered once per run
  }
}

// stored is the index written by the previous opening, with nullopt meaning the key is absent.
// tilesInRotation becomes the panel's MgListCount, while the panel itself has five tiles in every
// row.
struct TileCase {
  const char* name;
  std::optional<int> stored;  // "LastShownMGIndex"
  int tilesInRotation;
  int shown;
};

// The next tile is the stored index plus one, wrapping after the last: 1 gives 2, and 4 of 5 gives
// 0. An index outside the range restarts at 0. Plain remainder arithmetic would not do that, since
// 41 would give 2 and -7 would give -1. A count of 0 must also give tile 0 and not divide by zero.
TEST_F(WebView, EachOpeningShowsTheNextTileAndTheRotationStaysInRange) {
  const TileCase cases[] = {
      {"absent", std::nullopt, 5, 0}, {"after tile 1", 1, 5, 2}, {"after the last", 4, 5, 0},
      {"a stored index past the tiles", 41, 5, 0}, {"a negative stored index", -7, 5, 0},
      {"before the images are in", 2, 0, 0},
  };
  BuildServicesHub();
  GameObject* o = GameObject::Create("LCMoreGames", &hub_->GetGameObject().GetTransform());
  o->AddComponent<adstest::KeepAlive>();
  auto* panel = o->AddComponent<LCMoreGames>();
  for (int i = 0; i < 5; ++i) panel->MGList.push_back(GameObject::Create("T" + std::to_string(i), &o->GetTransform()));
  hub_->MgImgList.assign(5, "img");
  hub_->MgLinkToList = {"https://a.example/", "ftp://b.example/"};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.stored) PlayerPrefs::SetInt("LastShownMGIndex", *c.stored);
    else PlayerPrefs::DeleteKey("LastShownMGIndex");
    panel->MgListCount = c.tilesInRotation;
    hub_->ShowLCMoreGames();
    ASSERT_TRUE(o->ActiveSelf());
    for (int i = 0; i < 5; ++i) EXPECT_EQ(panel->MGList[size_t(i)]->ActiveSelf(), i == c.shown) << i;
    EXPECT_EQ(PlayerPrefs::GetInt("LastShownMGIndex"), c.shown);
    // Closing the panel lets the next row begin with a fresh opening.
    hub_->HideLCMoreGames();
    EXPECT_FALSE(o->ActiveSelf());
  }
  // Only the first click opens anything. Index 1 has an ftp link, index 2 lies past the two links
  // in the list although five images exist, and -1 is below the range.
  for (int i : {0, 1, 2, -1}) panel->MGBtnClick(i);
  EXPECT_EQ(device_->OpenedUrls(), std::vector<std::string>{"https://a.example/"});
}

// pageShowing and popupShowing are the state before the key is pressed; popupAfter and pluginCall
// are what the press must lead to.
struct ExitCase {
  const char* name;
  bool online;
  const char* exitLink;
  bool pageShowing;
  bool popupShowing;
  bool popupAfter;
  const char* pluginCall;  // "" none
};

// An open popup is closed first, even online with an exit link. A showing page is then hidden
// through the plugin, even offline. With neither open, the plugin's exit page is used only when
// the device is online and has an exit link; otherwise the in-game popup opens.
TEST_F(WebView, TheBackKeyGoesToThePluginOrTheInGamePopupByTheTable) {
  const ExitCase cases[] = {
      {"offline, nothing open", false, "https://exit.example/", false, false, true, ""},
      {"offline, popup open", false, "https://exit.example/", false, true, false, ""},
      {"online with an exit link", true, "https://exit.example/", false, false, false, "showExitView"},
      {"online without one", true, "", false, false, true, ""},
      {"online, popup open", true, "https://exit.example/", false, true, false, ""},
      {"offline but a page shows", false, "https://exit.example/", true, false, false, "hideWebView"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    DeviceFacts facts;
    facts.reachability = c.online ? NetworkReachability::ViaCarrier : NetworkReachability::NotReachable;
    device_ = NewLaterRun(facts);
    // A new bridge is installed before the hub is built, so the hub of this row talks to it and no
    // earlier calls are counted.
    Services::SetWebView(web_ = std::make_shared<ScriptedWebViewBridge>());
    Engine engine;
    AdManager* hub = nullptr;
    ExitPopUp* exit = nullptr;
    WebViewController* bridge = nullptr;
    SceneManager::Register(0, "0_AdManager", [&] {
      GameObject* o = GameObject::Create("Hub");
      hub = o->AddComponent<AdManager>();
      hub->ExitLink = c.exitLink;
      bridge = o->AddComponent<WebViewController>();
      exit = GameObject::Create("ExitPopUp", &o->GetTransform())->AddComponent<ExitPopUp>();
      exit->ExitInNoNet = GameObject::Create("ExitInNoNet", &exit->GetGameObject().GetTransform());
    });
    SceneManager::Register(1, "1_Loader", [] {});
    SceneManager::LoadScene(0);
    engine.StepFrames(2, kDt);
    // The popup's state is kept in two places, the object's active state and the flag. Both are
    // set here because both are checked after the press.
    if (c.popupShowing) {
      exit->ExitInNoNet->SetActive(true);
      exit->isNativeExtiOpened = true;
    }
    // Setting the flag directly stands for an open page without recording a call to the plugin.
    bridge->showWebView = c.pageShowing;
    ASSERT_EQ(exit->isNativeExtiOpened, c.popupShowing);
    // Start-up may already have recorded calls, so the press is measured against this count.
    const size_t before = web_->Calls().size();
    exit->BackPressed();
    EXPECT_EQ(exit->isNativeExtiOpened, c.popupAfter);
    EXPECT_EQ(exit->ExitInNoNet->ActiveSelf(), c.popupAfter);
    if (*c.pluginCall) {
      ASSERT_EQ(web_->Calls().size(), before + 1);
      EXPECT_EQ(web_->Calls().back().method, c.pluginCall);
    } else {
      EXPECT_EQ(web_->Calls().size(), before);
    }
  }
}

}  // namespace
