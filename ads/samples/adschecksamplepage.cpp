/*
 * Passes each button of the ad check page to the matching operation of the live AdsDisplayCheck,
 * and loads the menu scene on the way back. AdMob ads and the ironSource interstitial have
 * separate load and show buttons, so a load has to be asked for before its show can be tried.
 */
#include "ads/samples/adschecksamplepage.h"

#include "ads/samples/adsdisplaycheck.h"

using namespace engine;

namespace {
// Calls fn with the wrapper if one is alive; otherwise the tap does nothing. The handle is looked
// up on each tap, so no pointer outlives the scene.
template <class F>
void Check(F fn) {
  if (AdsDisplayCheck* c = AdsDisplayCheck::instance.Get()) fn(*c);
}
}  // namespace

void AdsCheckSamplePage::AdmobInterstitalLoad() { Check([](auto& c) { c.RequestAdmobInterstitial(); }); }
void AdsCheckSamplePage::AdmobInterstitialShow() { Check([](auto& c) { c.ShowAdmobInterstitial(); }); }
void AdsCheckSamplePage::AdmobRewardedlLoad() { Check([](auto& c) { c.RequestAdmobRewardBasedVideo(); }); }
void AdsCheckSamplePage::AdmobRewardedShow() { Check([](auto& c) { c.ShowAdmobRewardBasedVideo(); }); }
void AdsCheckSamplePage::VireoInterstitalShow() { Check([](auto& c) { c.ShowVireoAd(); }); }
void AdsCheckSamplePage::VireoRewardedShow() { Check([](auto& c) { c.ShowVireoRewardedVideoAd(); }); }
void AdsCheckSamplePage::IronSourceInterstitalLoad() { Check([](auto& c) { c.LoadIronSourceInterstitial(); }); }
void AdsCheckSamplePage::IronSourceInterstitialShow() { Check([](auto& c) { c.ShowIronSourceInterstitial(); }); }
void AdsCheckSamplePage::IronSourceRewardedShow() { Check([](auto& c) { c.ShowIronSourceRewardVideo(); }); }
void AdsCheckSamplePage::IronSourceValidate() { Check([](auto& c) { c.ValidateIntegration(); }); }
void AdsCheckSamplePage::BackClick() { SceneManager::LoadScene("MenuSample"); }
