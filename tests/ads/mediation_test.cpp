// The rotation over the three networks, the interstitial spacing and prefetch, the
// fallback chains and the end of rewarded videos.
#include "adsfixture.h"

using namespace engine;
using adstest::AdsFixture;

namespace {

constexpr AdFormat kInter = AdFormat::Interstitial;
constexpr AdFormat kVideo = AdFormat::Rewarded;

// Adds to the hub fixture a way to ask which network showed an ad and a way to make all three
// ready.
class Mediation : public AdsFixture {
 protected:
  // Which network got the last show of `format`: "admob", "iron", "vireo" or "none".
  std::string ShownBy(AdFormat format) const {
    // The counts run over a network's whole life, so the answer is only useful with at most one
    // show since the networks were created. Tests that loop over cases therefore replace the
    // networks each time.
    const int a = admob_->CallCount("Show", format), i = iron_->CallCount("Show", format),
              v = vireo_->CallCount("Show", format);
    if (a + i + v == 0) return "none";
    if (a + i + v > 1) return "several";
    return a ? "admob" : i ? "iron" : "vireo";
  }
  void FillInterstitials() {
    // AdMob's interstitial is tracked in two places, the controller's flag and the network's fill,
    // so both are set together.
    ctl_->AdmobInterstitial = true;
    for (auto* n : {admob_.get(), iron_.get(), vireo_.get()}) n->Fill(kInter);
  }
};

TEST_F(Mediation, InterstitialsTakeTurnsNinetySecondsApart) {
  BuildHub();
  auto show = [&] {
    FillInterstitials();
    // The networks live through the whole test, so a show is recognised by a count that grew
    // during this call.
    const int a = Shows(*admob_, kInter), i = Shows(*iron_, kInter), v = Shows(*vireo_, kInter);
    hub_->ShowAd();
    Step(5);  // the ad opens and closes
    if (Shows(*iron_, kInter) > i) return std::string("iron");
    if (Shows(*admob_, kInter) > a) return std::string("admob");
    if (Shows(*vireo_, kInter) > v) return std::string("vireo");
    return std::string("none");
  };
  std::vector<std::string> shown{show()};
  StepSeconds(30.0);
  shown.push_back(show());  // too early: nothing, and the turn does not move
  for (int i = 0; i < 3; ++i) {
    StepSeconds(90.0);
    shown.push_back(show());
  }
  // The second call comes about 30 s after the first and is refused, so AdMob's turn is still
  // waiting at about 120 s. The following calls are a little over 90 s apart, and the fifth wraps
  // round to IronSource.
  EXPECT_EQ(shown, (std::vector<std::string>{"iron", "none", "admob", "vireo", "iron"}));
  EXPECT_TRUE(log_.Contains("------- Wait for addelay or Ads Not Activated"));
}

TEST_F(Mediation, ASwitchedOffRotationLogsAndStillRestartsTheSpacing) {
  BuildHub([](AdManager& h) { h.RotationAdsList = {0, 0, 0}; });
  // With every slot off, the restart tries 0, 1 and 2 and stays on the last one.
  EXPECT_EQ(hub_->AdIndexAtRAdsList, 2);
  hub_->ShowAd();
  EXPECT_TRUE(log_.Contains("----------- Ads Not Activated"));
  EXPECT_NEAR(hub_->LastAdShownTime, Now(), 1e-4);
}

TEST_F(Mediation, OnlyTheMiddleSlotOnComesBackToItEveryStep) {
  BuildHub([](AdManager& h) {
    h.RotationAdsList = {0, 2, 0};
    h.RotationVideoAdsList = {0, 2, 0};
  });
  EXPECT_EQ(hub_->AdIndexAtRAdsList, 1);
  EXPECT_EQ(hub_->AdIndexAtVideoRAdsList, 1);
  // From slot 1 the step passes 2 and 0, both off, and its third move brings it back to 1.
  hub_->setNextInterstitialAdIndex();
  EXPECT_EQ(hub_->AdIndexAtRAdsList, 1);
}

TEST_F(Mediation, AShortenedListRestartsItsRotationInsteadOfReadingPastIt) {
  BuildHub();
  // No network has an ad here, yet each accepted call still moves the turn, from slot 0 to 1 and
  // then to 2. The 91 s between them keep the spacing from refusing the second call.
  hub_->ShowAd();
  StepSeconds(91.0);
  hub_->ShowAd();
  ASSERT_EQ(hub_->AdIndexAtRAdsList, 2);
  // Index 2 now lies beyond the only slot, so the next show restarts at slot 0, which holds
  // AdMob's code.
  hub_->RotationAdsList = {2};  // as a feed may do
  StepSeconds(91.0);
  FillInterstitials();
  hub_->ShowAd();
  Step(2);
  EXPECT_EQ(Shows(*admob_, kInter), 1);
  // With no slot at all there is no network to ask, and the callback is dropped without being
  // called.
  hub_->RotationVideoAdsList.clear();
  int calls = 0;
  hub_->ShowRewardVideoWithCallback(hub_, [&](bool) { ++calls; });
  Step(5);
  EXPECT_EQ(calls, 0);
  EXPECT_FALSE(hub_->RewardSuccessEvent.IsSet());
}

TEST_F(Mediation, APrefetchWithinTheSpacingWaitsHalfOfWhatIsLeft) {
  // With AdMob in every slot, the time of its load shows when the delayed request ran, whichever
  // slot is current.
  BuildHub([](AdManager& h) { h.RotationAdsList = {2, 2, 2}; });
  hub_->ShowAd();  // the spacing starts now
  const double shown = Now();
  StepSeconds(30.0);
  hub_->RequestAd();  // 60 s are left: the load comes 30 s from now
  EXPECT_TRUE(hub_->IsInvoking("RequestAdWithDelay"));
  ASSERT_TRUE(StepUntil([&] { return admob_->CallCount("Load", kInter) == 1; }, 40.0));
  EXPECT_NEAR(Now() - shown, 60.0, 0.05);
}

TEST_F(Mediation, ASecondPrefetchReplacesThePendingOne) {
  BuildHub([](AdManager& h) { h.RotationAdsList = {2, 2, 2}; });
  hub_->ShowAd();
  const double shown = Now();
  StepSeconds(30.0);
  hub_->RequestAd();
  StepSeconds(10.0);
  hub_->RequestAd();  // 50 s left: 25 s from now
  // The first request would have loaded 60 s after the show. The second, made at 40 s, moves that
  // to 40 + 25 = 65 s.
  ASSERT_TRUE(StepUntil([&] { return admob_->CallCount("Load", kInter) == 1; }, 40.0));
  EXPECT_NEAR(Now() - shown, 65.0, 0.05);
  // A first request that was still pending would show up as a second load within these extra 30 s.
  StepSeconds(30.0);
  EXPECT_EQ(admob_->CallCount("Load", kInter), 1);
}

TEST_F(Mediation, OfflinePrefetchesNothing) {
  // The device goes offline before the hub wakes, so the hub never sees a connection.
  UseDevice(DeviceFacts{.reachability = NetworkReachability::NotReachable});
  BuildHub();
  hub_->RequestAd();
  EXPECT_FALSE(hub_->IsInvoking("RequestAdWithDelay"));
  // IronSource is checked because the rotation starts on its slot, so it would be the first to
  // load.
  EXPECT_EQ(iron_->CallCount("Load", kInter), 0);
  EXPECT_FALSE(hub_->isWifi_OR_Data_Availble());
}

TEST_F(Mediation, OnlyTheCurrentSlotsNetworkIsLoaded) {
  struct Case {
    const char* name;
    std::vector<int> list;
    int admobLoads, ironLoads;
    bool vireo;
  };
  // More than the current slot's code decides the result: {2, 0, 1} starts on AdMob but expects no
  // load, and {1, 3, 0} expects the vendor enabled while IronSource loads.
  const Case cases[] = {
      {"AdMob's turn", {2, 2, 0}, 1, 0, false},
      {"IronSource's turn", {1, 3, 0}, 0, 1, true},
      {"AdMob first, slot 1 off", {2, 0, 1}, 0, 0, false},
      {"the vendor's turn", {3, 1, 2}, 0, 0, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Engine engine;
    // The list is set before the hub wakes, so its first frame already starts the rotation on the
    // case's own slots. Each case has its own engine, so no pending request carries over.
    StartBareHub(engine, "Hub", [&](AdManager& hub) { hub.RotationAdsList = c.list; });
    // Called directly, this skips the wait that RequestAd would put in front of it.
    hub_->RequestAdWithDelay();
    EXPECT_EQ(admob_->CallCount("Load", kInter), c.admobLoads);
    EXPECT_EQ(iron_->CallCount("Load", kInter), c.ironLoads);
    EXPECT_EQ(ctl_->IsEnableVireoInterstital, c.vireo);
  }
}

TEST_F(Mediation, AdmobInterstitialIsCreatedOnceAndAFailedLoadLetsTheNextRequestStartOver) {
  BuildHub();
  // Only the first load is scripted to fail; the load after it falls back to the fixture's default
  // and never finishes.
  admob_->QueueLoad(kInter, {AdLoadOutcome::Fails, 0.0f});
  ctl_->RequestAdmobInterstitial();
  ctl_->RequestAdmobInterstitial();
  EXPECT_TRUE(log_.Contains("------ Admob Ad Ready Already(interstitial) so returning"));
  EXPECT_EQ(admob_->CallCount("Load", kInter), 1);
  // The failure is reported in a later frame. Until then the flag stays set and makes the second
  // request return early.
  Step(3);
  EXPECT_FALSE(ctl_->AdmobInterstitial);
  ctl_->RequestAdmobInterstitial();
  EXPECT_EQ(admob_->CallCount("Load", kInter), 2);
}

// The three bools say which networks are ready, and shown uses the words that ShownBy returns.
struct ChainCase {
  const char* name;
  int entry;  // 0 AdMob first, 1 IronSource first, 2 the vendor's show failed
  bool admob, iron, vireo;
  const char* shown;
};

// From AdMob the chain goes to IronSource and then the vendor; from IronSource it goes to AdMob
// and then the vendor. After a failed vendor show only AdMob and IronSource are tried, so the last
// case shows nothing although the vendor is filled.
TEST_F(Mediation, InterstitialFallbackChains) {
  const ChainCase cases[] = {
      {"admob entry, all ready", 0, true, true, true, "admob"},
      {"admob entry, iron next", 0, false, true, true, "iron"},
      {"admob entry, vendor last", 0, false, false, true, "vireo"},
      {"admob entry, none", 0, false, false, false, "none"},
      {"iron entry, all ready", 1, true, true, true, "iron"},
      {"iron entry, admob next", 1, true, false, true, "admob"},
      {"iron entry, vendor last", 1, false, false, true, "vireo"},
      {"iron entry, none", 1, false, false, false, "none"},
      {"vendor failed, admob", 2, true, true, true, "admob"},
      {"vendor failed, iron", 2, false, true, true, "iron"},
      {"vendor failed, none", 2, false, false, true, "none"},
  };
  BuildHub();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    for (auto* net : {&admob_, &iron_, &vireo_}) {
      *net = std::make_shared<ScriptedAdSdk>();
      (*net)->SetDefaultLoad(kInter, {AdLoadOutcome::Never, 0});
    }
    AdNetworks::Set(AdNetworkCode::AdMob, admob_);
    AdNetworks::Set(AdNetworkCode::IronSource, iron_);
    AdNetworks::Set(AdNetworkCode::Vireo, vireo_);
    ctl_->AdmobInterstitial = c.admob;
    if (c.admob) admob_->Fill(kInter);
    if (c.iron) iron_->Fill(kInter);
    if (c.vireo) vireo_->Fill(kInter);
    ctl_->IsEnableVireoInterstital = c.vireo;
    // No frames are stepped between cases, so a vendor show never reports its end. Without this
    // reset, the request flag of one case would block the vendor in the next.
    ctl_->IsVireoAdRequested = false;
    log_.Clear();
    if (c.entry == 0) ctl_->ShowAdmobInterstitial();
    else if (c.entry == 1) ctl_->ShowIronSourceInterstitial();
    else ctl_->HandleVireoInterstitialResult(AdController::ShowResult::Failed);
    EXPECT_EQ(ShownBy(kInter), c.shown);
    if (c.entry == 1 && std::string(c.shown) == "none") {
      EXPECT_TRUE(log_.Contains("------- Interstital ads not ready to display"));
    }
  }
}

TEST_F(Mediation, TheVendorsInterstitialIsShownOnceUntilItReports) {
  BuildHub();
  vireo_->Fill(kInter);
  ctl_->ShowVireoAd();
  // Filled again so that a missing ad cannot be the reason the second call shows nothing.
  vireo_->Fill(kInter);
  ctl_->ShowVireoAd();
  EXPECT_EQ(Shows(*vireo_, kInter), 1);
  Step(4);  // opened, closed
  EXPECT_FALSE(ctl_->IsVireoAdRequested);
}

struct VideoChainCase {
  const char* name;
  int entry;  // 0 AdMob first, 1 IronSource first, 2 the vendor's video failed
  bool admob, iron, vireoEnabled;
  const char* shown;
  const char* toast;  // "" when a video showed
};

// After a failed vendor video IronSource is asked before AdMob, the reverse of the interstitial
// chain.
TEST_F(Mediation, RewardedFallbackChains) {
  const VideoChainCase cases[] = {
      {"admob entry, admob", 0, true, true, true, "admob", ""},
      {"admob entry, iron", 0, false, true, true, "iron", ""},
      {"admob entry, vendor", 0, false, false, true, "vireo", ""},
      {"admob entry, none", 0, false, false, false, "none", "--------- Video not ready to display"},
      {"iron entry, iron", 1, true, true, true, "iron", ""},
      {"iron entry, admob", 1, true, false, true, "admob", ""},
      {"iron entry, vendor", 1, false, false, true, "vireo", ""},
      {"iron entry, none", 1, false, false, false, "none", "Video not ready to display"},
      {"vendor failed, iron", 2, true, true, true, "iron", ""},
      {"vendor failed, admob", 2, true, false, true, "admob", ""},
      {"vendor failed, none", 2, false, false, true, "none", "Video not ready to display"},
  };
  BuildHub();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    for (auto* net : {&admob_, &iron_, &vireo_}) *net = std::make_shared<ScriptedAdSdk>();
    AdNetworks::Set(AdNetworkCode::AdMob, admob_);
    AdNetworks::Set(AdNetworkCode::IronSource, iron_);
    AdNetworks::Set(AdNetworkCode::Vireo, vireo_);
    if (c.admob) admob_->Fill(kVideo);
    if (c.iron) iron_->Fill(kVideo);
    // The vendor gets no fill in these cases; being enabled is enough for its video to be shown.
    ctl_->IsEnableVireoReward = c.vireoEnabled;
    // A video that was shown keeps its guard until it ends, and no frame runs here to end it, so
    // the guards are released by hand.
    ctl_->IsRewardVideoRequested = ctl_->IsVireoVideoRequested = false;
    log_.Clear();
    if (c.entry == 0) ctl_->ShowAdmobRewardBasedVideo();
    else if (c.entry == 1) ctl_->ShowIronSourceRewardVideo();
    else ctl_->HandleVireoRewardedResult(AdController::ShowResult::Failed);
    EXPECT_EQ(ShownBy(kVideo), c.shown);
    EXPECT_EQ(ctl_->IsRewardVideoRequested, std::string(c.shown) != "none");
    // An empty string starts with its terminator, so this is false for cases in which a video
    // showed and there must be no toast of any kind.
    if (*c.toast) {
      EXPECT_TRUE(log_.Contains(std::string("Toast: ") + c.toast));
    } else {
      EXPECT_FALSE(log_.ContainsPart("Toast:"));
    }
  }
}

TEST_F(Mediation, WhileAVideoShowsTheControllerIgnoresNewOnes) {
  BuildHub();
  admob_->Fill(kVideo);
  iron_->Fill(kVideo);
  ctl_->ShowAdmobRewardBasedVideo();
  ctl_->ShowIronSourceRewardVideo();
  ctl_->ShowVireoRewardedVideoAd();
  EXPECT_EQ(Shows(*admob_, kVideo) + Shows(*iron_, kVideo) + Shows(*vireo_, kVideo), 1);
  // Refused calls stay silent. They do not walk the fallback chain, which would end in a toast.
  EXPECT_FALSE(log_.ContainsPart("Toast:"));
}

class Videos : public Mediation {
 protected:
  // A page that asks for a video and records what it hears.
  struct Asker {
    GameObject* object;
    std::vector<bool> heard;
  };
  Asker* Ask() {
    askers_.push_back(std::make_unique<Asker>());
    Asker* a = askers_.back().get();
    a->object = GameObject::Create("ResumePage");
    Component* owner = a->object->AddComponent<adstest::PeerProbe>();
    // The lambda keeps a raw pointer to the asker, and the component passed as owner ties the
    // callback to the page's object.
    hub_->ShowRewardVideoWithCallback(owner, [a](bool r) { a->heard.push_back(r); });
    return a;
  }
  // Held by pointer so that an asker keeps its address when the vector grows, since pending
  // callbacks point at it.
  std::vector<std::unique_ptr<Asker>> askers_;
};

// The script gives how the show ends and whether the network grants the reward. The callback hears
// true only when the video completes and the reward is granted.
struct EndCase {
  const char* name;
  std::vector<int> rotation;
  AdShowScript script;
  std::vector<bool> heard;
};

TEST_F(Videos, TheCallbackHearsOnceWhetherTheVideoEarnedItsReward) {
  const EndCase cases[] = {
      {"AdMob watched", {2, 2, 2}, {AdShowOutcome::Completes, true}, {true}},
      {"AdMob closed early", {2, 2, 2}, {AdShowOutcome::ClosedEarly, true}, {false}},
      {"IronSource watched", {1, 1, 1}, {AdShowOutcome::Completes, true}, {true}},
      {"IronSource closed early", {1, 1, 1}, {AdShowOutcome::ClosedEarly, true}, {false}},
      {"vendor finished", {3, 3, 3}, {AdShowOutcome::Completes, true}, {true}},
      {"vendor skipped", {3, 3, 3}, {AdShowOutcome::ClosedEarly, true}, {false}},
      {"AdMob watched without reward", {2, 2, 2}, {AdShowOutcome::Completes, false}, {false}},
  };
  BuildHub();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    hub_->RotationVideoAdsList = c.rotation;
    // The index still stands where the previous case left it, so the rotation is restarted on the
    // new list.
    hub_->SetInitialAdIndex();
    hub_->RequestRewardVideo();
    for (auto* n : {admob_.get(), iron_.get(), vireo_.get()}) {
      n->Fill(kVideo);
      n->SetDefaultShow(kVideo, c.script);
    }
    Asker* a = Ask();
    // Six frames leave room for the video to open, close and report to the page.
    Step(6);
    EXPECT_EQ(a->heard, c.heard);
    EXPECT_FALSE(ctl_->IsRewardVideoRequested);
    EXPECT_FALSE(hub_->RewardSuccessEvent.IsSet());
  }
}

TEST_F(Videos, AFailedIronSourceShowReleasesTheGuardSoLaterVideosStillPlay) {
  BuildHub([](AdManager& h) { h.RotationVideoAdsList = {1, 1, 1}; });
  iron_->Fill(kVideo);
  iron_->QueueShow(kVideo, {AdShowOutcome::Fails, true});
  Asker* first = Ask();
  EXPECT_TRUE(ctl_->IsRewardVideoRequested);
  Step(4);
  EXPECT_FALSE(ctl_->IsRewardVideoRequested);
  // A failed show does not call back with false; the page hears nothing at all.
  EXPECT_TRUE(first->heard.empty());
  EXPECT_FALSE(hub_->RewardSuccessEvent.IsSet());  // dropped: that video never showed
  iron_->Fill(kVideo);
  Asker* second = Ask();
  Step(6);
  EXPECT_EQ(second->heard, std::vector<bool>{true});
  EXPECT_TRUE(first->heard.empty());
}

TEST_F(Videos, APageThatWentAwayIsNeverCalledAndGetsNoDefaultReward) {
  BuildHub([](AdManager& h) { h.RotationVideoAdsList = {2, 2, 2}; });
  // A default reward is set up so that paying it by mistake would show as 300 coins and an open
  // popup.
  hub_->VideoRewardType = AdManager::RewardType::Coins;
  hub_->VideoRewardCoins = 300;
  admob_->Fill(kVideo);
  Asker* a = Ask();
  // The page goes away while its video is still running, so the end of the video finds no owner.
  Destroy(a->object);
  Step(6);
  EXPECT_TRUE(a->heard.empty());
  EXPECT_EQ(Upgradepage::CheckCash(), 0);
  EXPECT_FALSE(PopupShowing());
}

TEST_F(Videos, NoVideoAnywhereToastsAndDropsTheCallback) {
  BuildHub([](AdManager& h) { h.RotationVideoAdsList = {1, 2, 0}; });
  Asker* a = Ask();
  EXPECT_TRUE(log_.Contains("Toast: Video not ready to display"));
  EXPECT_FALSE(hub_->RewardSuccessEvent.IsSet());
  // A later video that nobody asked to hear about pays the default reward instead.
  hub_->SetInitialAdIndex();
  iron_->Fill(kVideo);
  // No callback is attached, so the end of this video pays the 150 coins given here.
  hub_->ShowRewardVideo(150, AdManager::RewardType::Coins);
  Step(6);
  EXPECT_TRUE(a->heard.empty());
  EXPECT_EQ(Upgradepage::CheckCash(), 150);
}

TEST_F(Videos, ARequestDuringAVideoIsTurnedAwayAndTheFirstPageHearsItsOwnEnd) {
  BuildHub([](AdManager& h) { h.RotationVideoAdsList = {2, 1, 2}; });
  admob_->Fill(kVideo);
  iron_->Fill(kVideo);
  Asker* first = Ask();
  // The first request has already moved the turn to slot 1, which is IronSource's. Its filled
  // video would play for the second page if the guard let it through.
  const int slot = hub_->AdIndexAtVideoRAdsList;
  Asker* second = Ask();
  EXPECT_NE(hub_->AdIndexAtVideoRAdsList, slot);  // the turn still moves
  Step(6);
  // The refused request must not replace the callback that is waiting for the running video.
  EXPECT_EQ(first->heard, std::vector<bool>{true});
  EXPECT_TRUE(second->heard.empty());
  EXPECT_EQ(Shows(*iron_, kVideo), 0);
}

TEST_F(Videos, TheVideoRotationStepsOnEveryRequest) {
  BuildHub();
  std::vector<int> slots{hub_->AdIndexAtVideoRAdsList};
  for (int i = 0; i < 3; ++i) {
    Ask();
    Step(6);
    slots.push_back(hub_->AdIndexAtVideoRAdsList);
  }
  // The turn moves with each request even though no network was given a video, and wraps from 2 to
  // 0.
  EXPECT_EQ(slots, (std::vector<int>{0, 1, 2, 0}));
}

TEST_F(Videos, AFailedAdmobLoadIsRetriedOnce) {
  BuildHub();
  // Two failures are queued, one for the first load and one for its retry, so a third load would
  // mean the retry limit was broken.
  admob_->QueueLoad(kVideo, {AdLoadOutcome::Fails, 0});
  admob_->QueueLoad(kVideo, {AdLoadOutcome::Fails, 0});
  hub_->RequestRewardVideo();
  hub_->RequestRewardVideo();
  // The second request finds the first still under way and starts no load of its own.
  EXPECT_EQ(admob_->CallCount("Load", kVideo), 1);
  StepSeconds(1.0);
  EXPECT_EQ(admob_->CallCount("Load", kVideo), 2);
  EXPECT_EQ(ctl_->RequestCount, 1);
  EXPECT_FALSE(ctl_->IsRequestedAdmobRewardBasedVideo);
}

TEST_F(Videos, AClosedAdmobVideoRequestsTheNext) {
  BuildHub([](AdManager& h) { h.RotationVideoAdsList = {2, 2, 2}; });
  admob_->Fill(kVideo);
  Ask();
  Step(6);
  // Filling a scripted network by hand is not a load, so the one counted here was started by the
  // close. It never finishes, which is why the request flag is still set.
  EXPECT_EQ(admob_->CallCount("Load", kVideo), 1);
  EXPECT_TRUE(ctl_->IsRequestedAdmobRewardBasedVideo);
}

TEST_F(Videos, TheNetworksStartWithTheirIdsAndHearAboutPauses) {
  BuildHub();
  EXPECT_TRUE(admob_->IsInitialized());
  EXPECT_TRUE(iron_->IsInitialized());
  // The first call that IronSource records must be the one carrying the controller's id.
  EXPECT_EQ(iron_->Calls().front().arg, ctl_->IronSourceID);
  // The pause reaches the network at once, without a frame in between.
  engine_.SetApplicationPaused(true);
  EXPECT_TRUE(iron_->IsPaused());
}

}  // namespace
