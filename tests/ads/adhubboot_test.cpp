// The hub's start-up: the welcome gift on the first run, else the loader scene exactly
// once, at once with the menu-ad image, when it arrives, or after 8 s.
#include <climits>

#include "adsfixture.h"
#include "ads/servicesettings.h"

using namespace engine;
using adstest::AdsFixture;

namespace {

// Adds to the shared hub fixture a look-up of when the loader scene, build index 1, was first
// loaded.
class HubBoot : public AdsFixture {
 protected:
  // Gives -1 when the loader scene has not been loaded, a time no real load can have.
  double FirstLoaderLoad() const {
    for (const auto& l : loads_)
      if (l.buildIndex == 1) return l.time;
    return -1.0;
  }
};

TEST_F(HubBoot, TheFirstRunOpensTheGiftAndStoresTheFlagAndLoadsOnlyWhenItCloses) {
  PlayerPrefs::DeleteKey("IsGotWelcomeGift");
  BuildHub();
  EXPECT_TRUE(gift_->GetGameObject().ActiveSelf());
  EXPECT_FALSE(hub_->Loading->ActiveSelf());
  EXPECT_TRUE(log_.Contains("------- LoadFirstScene"));
  // Longer than the 8 s wait, so a timer that had started while the gift was open would show up as
  // a load.
  StepSeconds(12.0);
  EXPECT_EQ(LoadsOf(1), 0);
  EXPECT_FALSE(PlayerPrefs::HasKey("IsGotWelcomeGift"));  // a run ending now offers it again
  gift_->Close();
  EXPECT_EQ(PlayerPrefs::GetString("IsGotWelcomeGift"), "true");
  EXPECT_FALSE(gift_->GetGameObject().ActiveSelf());  // not opened a second time
  EXPECT_TRUE(hub_->Loading->ActiveSelf());
  const double closed = Now();
  // One second more than the expected wait, so a late load fails on the time check below and not
  // merely as a missing one.
  ASSERT_TRUE(StepUntil([&] { return LoadsOf(1) == 1; }, 9.0));
  // The 8 s run from the closing of the gift, not from the start of the hub 12 s earlier.
  EXPECT_NEAR(FirstLoaderLoad() - closed, 8.0, 0.05);
}

// With 4 stored, the hub keeps 4 for this run and stores 5 for the next.
TEST_F(HubBoot, CountsTheSessionAndKeepsTheCountBeforeTheIncrement) {
  PlayerPrefs::SetInt("SessionCount", 4);
  BuildHub();
  EXPECT_EQ(hub_->SessionCount, 4);
  EXPECT_EQ(PlayerPrefs::GetInt("SessionCount"), 5);
  EXPECT_EQ(hub_->GetGameObject().Name(), "AdManager");
  EXPECT_EQ(AdManager::instance.Get(), hub_);
}

TEST_F(HubBoot, ASessionCountAtTheTopStaysThere) {
  // Adding 1 to the largest int would overflow, so the hub has to notice the limit and leave the
  // stored count alone.
  PlayerPrefs::SetInt("SessionCount", INT_MAX);
  BuildHub();
  EXPECT_EQ(hub_->SessionCount, INT_MAX);
  EXPECT_EQ(PlayerPrefs::GetInt("SessionCount"), INT_MAX);
}

struct ImageCase {
  const char* name;
  double imageAt;  // seconds after the hub's start; < 0 present before it; large: never
  double loadAt;   // expected load of the loader scene, after the hub's start
};

// Each case expects the load at the earlier of the image and 8 s: 3 s gives about 3 s, 9 s gives 8
// s. The time tolerance of 0.05 s allows for whole frames.
TEST_F(HubBoot, TheLoaderSceneLoadsOnceAtTheFirstOfImageAndEightSeconds) {
  const ImageCase cases[] = {
      {"image before the start", -1.0, 0.02},
      {"no image", 1e9, 8.0},
      {"image at 3 s", 3.0, 3.02},
      {"image after the load", 9.0, 8.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Cases share static state such as the stored settings and the scene list, so it is cleared
    // before a new engine is made.
    ResetGameState();
    PlayerPrefs::SetString("IsGotWelcomeGift", "true");
    Engine engine;  // a run of its own
    std::vector<double> loaderLoads;
    SceneManager::AddSceneLoaded([&](const SceneInfo& s, LoadSceneMode) {
      if (s.buildIndex == 1) loaderLoads.push_back(engine.TimeData().time);
    });
    AdManager* hub = nullptr;
    SceneManager::Register(0, "0_AdManager", [&] {
      GameObject* o = GameObject::Create("Hub");
      // Keeps the hub alive through the change to the loader scene; the pointer to it is still
      // used after that.
      o->AddComponent<adstest::KeepAlive>();
      hub = o->AddComponent<AdManager>();
      // Set while the scene is being built, so the image is there before the hub starts.
      if (c.imageAt < 0) hub->menuAdImg = "menu-ad.png";
    });
    SceneManager::Register(1, "1_Loader", [] {});
    SceneManager::LoadScene(0);
    engine.Step(kDt);
    const double start = engine.TimeData().time;
    engine.Step(kDt);
    bool delivered = false;
    // Runs for 12 s, past the image at 9 s, so an image that comes after the load gets its chance
    // to cause a second one.
    for (int i = 0; i < 12 / kDt; ++i) {
      // Frame times are added up in floating point, so 3 s may come out a hair short; the small
      // margin keeps the delivery from slipping a frame.
      if (!delivered && c.imageAt >= 0 && engine.TimeData().time - start >= c.imageAt - 1e-6) {
        hub->OnMenuAdImageDownloaded("menu-ad.png");
        delivered = true;
      }
      engine.Step(kDt);
    }
    // An assert, because the next line reads the first entry and needs it to exist.
    ASSERT_EQ(loaderLoads.size(), 1u);
    EXPECT_NEAR(loaderLoads[0] - start, c.loadAt, 0.05);
    EXPECT_TRUE(hub->IsMenuLoaded);
  }
}

// The image alone must not start the load: the open gift holds it back, and closing it releases
// the load at once.
TEST_F(HubBoot, AnImageArrivingWhileTheGiftShowsLoadsNothingUntilTheGiftCloses) {
  PlayerPrefs::DeleteKey("IsGotWelcomeGift");
  BuildHub();
  hub_->OnMenuAdImageDownloaded("menu-ad.png");
  StepSeconds(2.0);
  EXPECT_EQ(LoadsOf(1), 0);
  gift_->Close();
  ASSERT_TRUE(StepUntil([&] { return LoadsOf(1) == 1; }, 0.1));  // the image is there: no wait
}

TEST_F(HubBoot, LoadFirstSceneAfterTheLoadDoesNothing) {
  BuildHub();
  ASSERT_TRUE(StepUntil([&] { return LoadsOf(1) == 1; }, 9.0));
  EXPECT_FALSE(hub_->Loading->ActiveSelf());  // hidden when the loader scene loaded
  // A late call must neither show the loading screen again nor start another 8 s wait, which is
  // why the test runs on for 10 s.
  hub_->LoadFirstScene();
  EXPECT_FALSE(hub_->Loading->ActiveSelf());
  StepSeconds(10.0);
  EXPECT_EQ(LoadsOf(1), 1);
  EXPECT_TRUE(log_.Contains("-------- CallToOpenMenuScene IsFromXml=False"));
}

// With no popup to close, nothing would store the flag later, so the hub must store it at start-up
// and go on.
TEST_F(HubBoot, WithoutAGiftPopupTheFirstRunStillReachesTheLoaderScene) {
  PlayerPrefs::DeleteKey("IsGotWelcomeGift");
  BuildHub({}, /*withGift=*/false);
  EXPECT_EQ(PlayerPrefs::GetString("IsGotWelcomeGift"), "true");
  ASSERT_TRUE(StepUntil([&] { return LoadsOf(1) == 1; }, 9.0));
}

// The popup needs both an image and a list of pages that is not all zeros. The second and third
// cases take away one of these each.
TEST_F(HubBoot, TheMenuAdPopupIsOfferedOnceWhenTheLoaderSceneLoadsWithAnImage) {
  struct Case {
    const char* name;
    std::vector<int> adInPages;
    bool image;
    int opens;
  };
  const Case cases[] = {
      {"switched on, image", {1, 0, 0, 4, 0, 6}, true, 1},
      {"switched on, no image", {1, 0, 0, 4, 0, 6}, false, 0},
      {"all switched off", {0, 0, 0, 0, 0, 0}, true, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ResetGameState();
    // The probe's calls are static and would carry over from the case before.
    adstest::PeerProbe::calls.clear();
    PlayerPrefs::SetString("IsGotWelcomeGift", "true");
    Engine engine;
    SceneManager::Register(0, "0_AdManager", [&] {
      GameObject* o = GameObject::Create("Hub");
      o->AddComponent<adstest::KeepAlive>();
      AdManager* hub = o->AddComponent<AdManager>();
      hub->AdInPages = c.adInPages;
      if (c.image) hub->menuAdImg = "menu-ad.png";
      GameObject* peer = GameObject::Create("MenuAdPage", &o->GetTransform());
      // A probe takes the place of the ad page and records the calls made to it, so opening can be
      // counted without a real popup.
      AdHubPeers::Publish(HubPeer::MenuAdPage, peer->AddComponent<adstest::PeerProbe>());
    });
    SceneManager::Register(1, "1_Loader", [] {});
    SceneManager::LoadScene(0);
    // Without an image the load waits 8 s, so 9 s covers all three cases.
    engine.StepFrames(static_cast<int>(9 / kDt), kDt);
    SceneManager::LoadScene(1);  // a second load of the loader scene offers nothing more
    engine.StepFrames(2, kDt);
    EXPECT_EQ(adstest::PeerProbe::Count("Open"), c.opens);
  }
}

TEST_F(HubBoot, EverySceneLoadIsLoggedWithItsMode) {
  BuildHub();
  ASSERT_TRUE(StepUntil([&] { return LoadsOf(1) == 1; }, 9.0));
  EXPECT_TRUE(log_.Contains("------- OnSceneLoaded 1_Loader mode=Single"));
}

}  // namespace

namespace {

// Checks the file for each category, then that a hub really uses it when building its address.
TEST_F(HubBoot, TheCategoryPicksTheCrossPromotionFeedWhenTheHubWakes) {
  using C = AdManager::GameCategory;
  // The file is not always the category's name: Other gives Innovative.xml. The value 8, outside
  // those named here, must give an empty name.
  const std::pair<C, const char*> cases[] = {
      {C::Driving, "Driving.xml"}, {C::Simulation, "Simulation.xml"}, {C::Action, "Action.xml"},
      {C::Racing, "Racing.xml"},   {C::Casual, "Casual.xml"},         {C::Tapping, "Tapping.xml"},
      {C::Match3, "Match3.xml"},   {C::Other, "Innovative.xml"},      {static_cast<C>(8), ""},
  };
  for (auto [category, file] : cases) EXPECT_EQ(AdManager::CategoryFeedFile(category), file);
  // The category is set through the fixture's callback before the hub wakes, since that is when
  // the address is put together.
  BuildHub([](AdManager& h) { h.Game_Category = AdManager::GameCategory::Racing; });
  EXPECT_EQ(hub_->MenuAdUrl, ServiceSettings::FeedServer() + "Racing.xml");
  EXPECT_EQ(hub_->AllCommonUrl, ServiceSettings::FeedServer() + "allcomman.xml");
  EXPECT_FLOAT_EQ(hub_->LastAdShownTime, -90.0f);
}

}  // namespace
