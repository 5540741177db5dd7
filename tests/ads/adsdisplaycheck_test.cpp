// The developer's ad check: each operation talks to its own network only and says in
// a toast when that network has nothing.
#include "adsfixture.h"
#include "ads/samples/adsdisplaycheck.h"

using namespace engine;
using adstest::AdsFixture;

namespace {

constexpr AdFormat kInter = AdFormat::Interstitial;
constexpr AdFormat kVideo = AdFormat::Rewarded;

// One operation of the check and the toast it must leave. The name matters too: its prefix decides
// which network is emptied before the operation runs.
struct CheckCase {
  const char* name;
  std::function<void(AdsDisplayCheck&)> op;
  const char* toast;
};

class AdsCheck : public AdsFixture {};

TEST_F(AdsCheck, NoOperationFallsBackToAnotherNetwork) {
  const CheckCase cases[] = {
      {"admob interstitial", [](auto& c) { c.ShowAdmobInterstitial(); }, "Admob ad not ready to display"},
      {"iron interstitial", [](auto& c) { c.ShowIronSourceInterstitial(); }, "Ironsource ad not ready to display"},
      {"admob video", [](auto& c) { c.ShowAdmobRewardBasedVideo(); }, "---------Admob Video not ready to display"},
      {"iron video", [](auto& c) { c.ShowIronSourceRewardVideo(); }, "IronSource Video not ready to display"},
      {"vendor interstitial failed", [](auto& c) { c.HandleVireoInterstitialResult(AdController::ShowResult::Failed); },
       "Vireo Ads Failed"},
      {"vendor video failed", [](auto& c) { c.HandleVireoRewardedResult(AdController::ShowResult::Failed); },
       "Vireo Video Failed to display"},
  };
  BuildHub();
  auto* check = GameObject::Create("AdsDisplayCheck")->AddComponent<AdsDisplayCheck>();
  Step();
  EXPECT_EQ(AdController::instance.Get(), ctl_);  // the hub keeps its own controller
  EXPECT_EQ(AdsDisplayCheck::instance.Get(), check);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Every network but the asked one has everything ready.
    for (auto* net : {admob_.get(), iron_.get(), vireo_.get()}) {
      net->Fill(kInter);
      net->Fill(kVideo);
    }
    const bool admobAsked = std::string(c.name).starts_with("admob");
    const bool ironAsked = std::string(c.name).starts_with("iron");
    // A new scripted network has no ad ready, so swapping it in empties the asked network while
    // the others stay filled. It has to be registered again, because the registry would otherwise
    // go on handing out the filled one.
    if (admobAsked) admob_ = std::make_shared<ScriptedAdSdk>(), AdNetworks::Set(AdNetworkCode::AdMob, admob_);
    if (ironAsked) iron_ = std::make_shared<ScriptedAdSdk>(), AdNetworks::Set(AdNetworkCode::IronSource, iron_);
    check->AdmobInterstitial = true;
    check->IsEnableVireoInterstital = check->IsEnableVireoReward = true;
    // The total is taken after the swap, since a replacement network starts with no recorded
    // calls. An operation that fell back to a filled network would raise it.
    const int shows = Shows(*admob_, kInter) + Shows(*iron_, kInter) + Shows(*vireo_, kInter) + Shows(*admob_, kVideo) +
                      Shows(*iron_, kVideo) + Shows(*vireo_, kVideo);
    log_.Clear();
    c.op(*check);
    EXPECT_TRUE(log_.Contains(std::string("Toast: ") + c.toast));
    EXPECT_EQ(Shows(*admob_, kInter) + Shows(*iron_, kInter) + Shows(*vireo_, kInter) + Shows(*admob_, kVideo) +
                  Shows(*iron_, kVideo) + Shows(*vireo_, kVideo),
              shows);
    // Cleared so that a request flag left by one case cannot influence the next, as all cases
    // share one component.
    check->IsRewardVideoRequested = false;
  }
}

// The vendor's show ignores both the missing fill and the pending request flag, and leaves that
// flag as it was. The second half removes the check and proves that the hub's controller still
// reacts to a failed load and to a close.
TEST_F(AdsCheck, TheVendorsInterstitialShowsAtOnceWithoutAskingAndTheHubHearsItsNetworksAgainAfter) {
  BuildHub();
  auto* check = GameObject::Create("AdsDisplayCheck")->AddComponent<AdsDisplayCheck>();
  Step();
  check->IsVireoAdRequested = true;
  check->ShowVireoAd();  // nothing loaded, and one asked already: shown anyway
  EXPECT_EQ(Shows(*vireo_, kInter), 1);
  EXPECT_TRUE(check->IsVireoAdRequested);
  Destroy(&check->GetGameObject());
  Step();
  ctl_->AdmobInterstitial = true;
  ctl_->HandleAdmobInterstitialFailedToLoad("x");
  EXPECT_FALSE(ctl_->AdmobInterstitial);
  admob_->Fill(kInter);
  ctl_->AdmobInterstitial = true;
  ctl_->ShowAdmobInterstitial();
  // The close arrives through later frames, so the flag can only be checked after stepping.
  Step(3);
  EXPECT_EQ(Shows(*admob_, kInter), 1);
  EXPECT_FALSE(ctl_->AdmobInterstitial);  // the close came back to the hub's controller
}

}  // namespace
