/*
 * Turns show and load requests into calls on the network SDKs, and SDK events back into results
 * for AdManager. Start initialises the networks and installs one listener per network, which hands
 * events to the Handle methods. The public flags are the shared state: requests and shows raise
 * them, and the failure, reward and close events lower them, so an event path that forgets to do
 * so blocks later ads. A rewarded video that ran ends in VideoWatchedSuccessfully, and one that
 * could not be shown and found no substitute ends in VideoNotShown.
 */
#include "ads/adcontroller.h"

#include "ads/admanager.h"

using namespace engine;

namespace {
constexpr const char* kAdmobNotReady = "--------- Video not ready to display";
constexpr const char* kNotReady = "Video not ready to display";
}  // namespace

void AdController::Awake() { instance = this; }

void AdController::Start() {
  IsRequestedAdmobRewardBasedVideo = false;
  IsRewardVideoRequested = false;
  Net(AdNetworkCode::AdMob)->Initialize(AdmobAdUnitID);
  ListenAll();
  if (Net(AdNetworkCode::Vireo)->IsSupported()) Net(AdNetworkCode::Vireo)->Initialize(VireoGameID);
  Net(AdNetworkCode::IronSource)->Initialize(IronSourceID);
}

void AdController::ListenAll() {
  Listen(AdNetworkCode::AdMob);
  Listen(AdNetworkCode::IronSource);
  Listen(AdNetworkCode::Vireo);
}

void AdController::OnApplicationPause(bool paused) { Net(AdNetworkCode::IronSource)->SetPaused(paused); }

void AdController::Listen(AdNetworkCode code) {
  // The listener may outlive this component, so the lambdas hold a handle instead of a raw
  // pointer. Once the controller is gone the handle tests false and the event is dropped.
  Handle<AdController> self(this);
  AdSdkListener l;
  switch (code) {
    case AdNetworkCode::AdMob:
      l.loaded = [self](AdFormat f) {
        if (!self) return;
        if (f == AdFormat::Interstitial) self->HandleAdmobInterstitialLoaded();
        else self->HandleAdmobRewardLoaded();
      };
      l.loadFailed = [self](AdFormat f, const std::string& e) {
        if (!self) return;
        if (f == AdFormat::Interstitial) self->HandleAdmobInterstitialFailedToLoad(e);
        else self->HandleAdmobRewardFailedToLoad(e);
      };
      l.opened = [self](AdFormat f) {
        if (!self) return;
        if (f == AdFormat::Interstitial) Debug::Log("------ Admob interstitial opening");
        else self->HandleAdmobRewardOpening();
      };
      l.showFailed = [self](AdFormat f, const std::string& e) {
        if (!self) return;
        // A failed show spends the interstitial like a close does.
        if (f == AdFormat::Interstitial) self->HandleAdmobInterstitialClosed();
        else self->HandleAdmobRewardShowFailed(e);
      };
      l.rewarded = [self](AdFormat f) {
        if (self && f == AdFormat::Rewarded) self->HandleAdmobRewardRewarded();
      };
      l.closed = [self](AdFormat f) {
        if (!self) return;
        if (f == AdFormat::Interstitial) self->HandleAdmobInterstitialClosed();
        else self->HandleAdmobRewardClosed();
      };
      break;
    case AdNetworkCode::IronSource:
      // The IronSource events that only log capture no controller: no flag tracks its loads, and
      // readiness is asked of the SDK at the moment of showing.
      l.loaded = [](AdFormat f) {
        if (f == AdFormat::Interstitial) Debug::Log("------ IronSource interstitial ready");
      };
      l.loadFailed = [](AdFormat f, const std::string& e) {
        if (f == AdFormat::Interstitial) Debug::Log("------ IronSource interstitial load failed: " + e);
      };
      l.opened = [self](AdFormat f) {
        if (!self) return;
        if (f == AdFormat::Interstitial) Debug::Log("------ IronSource interstitial opened");
        else self->HandleIronSourceRewardOpened();
      };
      l.showFailed = [self](AdFormat f, const std::string& e) {
        if (!self) return;
        if (f == AdFormat::Interstitial) Debug::Log("------ IronSource interstitial show failed: " + e);
        else self->HandleIronSourceRewardShowFailed(e);
      };
      l.rewarded = [self](AdFormat f) {
        if (self && f == AdFormat::Rewarded) self->HandleIronSourceRewardRewarded();
      };
      l.closed = [self](AdFormat f) {
        if (!self) return;
        if (f == AdFormat::Interstitial) Debug::Log("------ IronSource interstitial closed");
        else self->HandleIronSourceRewardClosed();
      };
      l.availabilityChanged = [](AdFormat f, bool available) {
        if (f == AdFormat::Rewarded)
          Debug::Log(std::string("------ IronSource video availability ") + (available ? "true" : "false"));
      };
      break;
    case AdNetworkCode::Vireo:
      // Vireo reports the reward and the close as separate events, so the reward is remembered
      // until the close. Reward then close gives Finished; a close alone gives Skipped.
      l.rewarded = [self](AdFormat f) {
        if (self && f == AdFormat::Rewarded) self->vireoRewardEarned_ = true;
      };
      l.showFailed = [self](AdFormat f, const std::string&) {
        if (!self) return;
        if (f == AdFormat::Interstitial) self->HandleVireoInterstitialResult(ShowResult::Failed);
        else self->HandleVireoRewardedResult(ShowResult::Failed);
      };
      l.closed = [self](AdFormat f) {
        if (!self) return;
        if (f == AdFormat::Interstitial) self->HandleVireoInterstitialResult(ShowResult::Finished);
        else self->HandleVireoRewardedResult(self->vireoRewardEarned_ ? ShowResult::Finished : ShowResult::Skipped);
      };
      break;
    case AdNetworkCode::None:
      // None has no network behind it, so it leaves before SetListener.
      return;
  }
  Net(code)->SetListener(std::move(l));
}

// ---------------------------------------------------------------- readiness

bool AdController::IsAdmobInterstitialReady() const {
  // The flag alone is not enough, because it is raised as soon as a load starts. The SDK must also
  // confirm that the ad has arrived.
  return AdmobInterstitial && Net(AdNetworkCode::AdMob)->IsReady(AdFormat::Interstitial);
}

bool AdController::IsAdmobRewardBasedVideoReady() const { return Net(AdNetworkCode::AdMob)->IsReady(AdFormat::Rewarded); }

bool AdController::IsIronSourceInterstitialAvailable() const {
  return Net(AdNetworkCode::IronSource)->IsReady(AdFormat::Interstitial);
}

bool AdController::IsIronSourceRewardVideoAvailable() const {
  return Net(AdNetworkCode::IronSource)->IsReady(AdFormat::Rewarded);
}

void AdController::ValidateIntegration() { Net(AdNetworkCode::IronSource)->ValidateIntegration(); }

// ---------------------------------------------------------------- loads

void AdController::RequestAdmobInterstitial() {
  // The flag covers a load still under way as well as a finished one, so repeated page reports
  // start a single load. A failed load, a failed show or a close lowers it and permits the next
  // request.
  if (AdmobInterstitial) {
    Debug::Log("------ Admob Ad Ready Already(interstitial) so returning");
    return;
  }
  AdmobInterstitial = true;
  Net(AdNetworkCode::AdMob)->Load(AdFormat::Interstitial, AdmobAdUnitID);
}

void AdController::LoadIronSourceInterstitial() {
  if (!IsIronSourceInterstitialAvailable()) Net(AdNetworkCode::IronSource)->Load(AdFormat::Interstitial, IronSourceID);
}

void AdController::RequestAdmobRewardBasedVideo() {
  // One request at a time: the flag stays up from the load until the video is rewarded, closed, or
  // fails to load or show. Code that wants a new load must lower it first, or this call does
  // nothing.
  if (IsRequestedAdmobRewardBasedVideo) return;
  IsRequestedAdmobRewardBasedVideo = true;
  Net(AdNetworkCode::AdMob)->Load(AdFormat::Rewarded, AdmobRewardID);
}

// ---------------------------------------------------------------- interstitials

void AdController::ShowAdmobInterstitial() {
  // With NoFallback set, this return keeps the chain below from reaching another network.
  if (NoFallback && !IsAdmobInterstitialReady()) return Toast("Admob ad not ready to display");
  if (IsAdmobInterstitialReady()) Net(AdNetworkCode::AdMob)->Show(AdFormat::Interstitial, {});
  else if (IsIronSourceInterstitialAvailable()) ShowIronSourceInterstitial();
  else if (IsEnableVireoInterstital) ShowVireoAd();
}

void AdController::ShowIronSourceInterstitial() {
  if (NoFallback && !IsIronSourceInterstitialAvailable()) return Toast("Ironsource ad not ready to display");
  // The order differs from ShowAdmobInterstitial: IronSource, then AdMob, then Vireo if enabled.
  // The network that was asked for gets the first chance.
  if (IsIronSourceInterstitialAvailable()) Net(AdNetworkCode::IronSource)->Show(AdFormat::Interstitial, {});
  else if (IsAdmobInterstitialReady()) Net(AdNetworkCode::AdMob)->Show(AdFormat::Interstitial, {});
  else if (IsEnableVireoInterstital) ShowVireoAd();
  else Debug::Log("------- Interstital ads not ready to display");
}

void AdController::ShowVireoAd() {
  auto vireo = Net(AdNetworkCode::Vireo);
  // In normal use a show still awaiting its result, or an ad that is not ready, ends the call
  // silently. NoFallback skips both tests so the show is attempted anyway and a reported failure
  // can produce its toast.
  if (!NoFallback && (IsVireoAdRequested || !vireo->IsReady(AdFormat::Interstitial))) return;
  vireo->Show(AdFormat::Interstitial, {});
  IsVireoAdRequested = true;
}

void AdController::HandleVireoInterstitialResult(ShowResult result) {
  IsVireoAdRequested = false;
  if (NoFallback && result == ShowResult::Failed) return Toast("Vireo Ads Failed");
  if (result != ShowResult::Failed) {
    Debug::Log(result == ShowResult::Finished ? "------ Vireo interstitial finished" : "------ Vireo interstitial skipped");
    return;
  }
  // Only a failure gets here. IronSource was found ready just before its call, so
  // ShowIronSourceInterstitial takes its first branch instead of coming back to Vireo.
  if (IsAdmobInterstitialReady()) Net(AdNetworkCode::AdMob)->Show(AdFormat::Interstitial, {});
  else if (IsIronSourceInterstitialAvailable()) ShowIronSourceInterstitial();
  else Debug::Log("------ Vireo interstitial failed, no other ad ready");
}

void AdController::HandleAdmobInterstitialLoaded() { Debug::Log("------ Admob interstitial loaded"); }

void AdController::HandleAdmobInterstitialFailedToLoad(const std::string& error) {
  Debug::Log("------ Admob interstitial failed to load: " + error);
  // No retry happens here; lowering the flag lets the next RequestAdmobInterstitial load again.
  AdmobInterstitial = false;
}

void AdController::HandleAdmobInterstitialClosed() { AdmobInterstitial = false; }

// ---------------------------------------------------------------- rewarded videos

void AdController::VideoNotReady(const std::string& toast) {
  // The toast tells the player, and VideoNotShown makes the hub drop its pending state and stored
  // callback. Without the second call the hub would go on refusing rewarded videos.
  if (AdManager* hub = AdManager::instance.Get()) {
    hub->ShowToast(toast);
    hub->VideoNotShown();
  }
}

void AdController::Toast(const std::string& msg) {
  // Unlike VideoNotReady this leaves the hub's rewarded-video state alone, so it suits
  // interstitials, which have no stored callback.
  if (AdManager* hub = AdManager::instance.Get()) hub->ShowToast(msg);
}

bool AdController::RewardInProgress() const {
  if (IsRewardVideoRequested) Debug::Log("------ Reward video already in progress");
  return IsRewardVideoRequested;
}

bool AdController::ShowFirstReadyReward(std::initializer_list<AdNetworkCode> order) {
  // With {AdMob, IronSource} and only IronSource ready, the first pass continues and the second
  // raises the guard and shows. Each code other than AdMob is judged by IronSource's readiness, so
  // Vireo must not be put in the list.
  for (AdNetworkCode code : order) {
    const bool admob = code == AdNetworkCode::AdMob;
    if (!(admob ? IsAdmobRewardBasedVideoReady() : IsIronSourceRewardVideoAvailable())) continue;
    // The guard goes up before Show, so an event delivered from inside that call can still lower
    // it for good.
    IsRewardVideoRequested = true;
    Net(code)->Show(AdFormat::Rewarded, admob ? std::string_view(AdmobRewardID) : std::string_view());
    return true;
  }
  return false;
}

void AdController::ShowAdmobRewardBasedVideo() {
  if (NoFallback) {
    if (ShowFirstReadyReward({AdNetworkCode::AdMob})) return;
    return VideoNotReady("---------Admob Video not ready to display");
  }
  // Either test ends the call: a video is already running, or one has just been started. The hub
  // needs no word in either case, since the running video will report its own end.
  if (RewardInProgress() || ShowFirstReadyReward({AdNetworkCode::AdMob, AdNetworkCode::IronSource})) return;
  // Vireo is tried without asking whether it is ready; a failure comes back through
  // HandleVireoRewardedResult.
  if (IsEnableVireoReward) ShowVireoRewardedVideoAd();
  else VideoNotReady(kAdmobNotReady);
}

void AdController::ShowIronSourceRewardVideo() {
  if (NoFallback) {
    if (RewardInProgress() || ShowFirstReadyReward({AdNetworkCode::IronSource})) return;
    return VideoNotReady("IronSource Video not ready to display");
  }
  if (RewardInProgress() || ShowFirstReadyReward({AdNetworkCode::IronSource, AdNetworkCode::AdMob})) return;
  if (IsEnableVireoReward) ShowVireoRewardedVideoAd();
  else VideoNotReady(kNotReady);
}

void AdController::ShowVireoRewardedVideoAd() {
  if (RewardInProgress() || IsVireoVideoRequested) return;
  // A reward left over from an earlier video would make a skipped one count as Finished.
  vireoRewardEarned_ = false;
  Net(AdNetworkCode::Vireo)->Show(AdFormat::Rewarded, VireoPlacementId);
  IsVireoVideoRequested = true;
  IsRewardVideoRequested = true;
}

void AdController::HandleVireoRewardedResult(ShowResult result) {
  // Both flags drop before the result is examined, because a fallback started below raises
  // IsRewardVideoRequested again. Lowering it afterwards would remove the guard from the video now
  // showing.
  IsVireoVideoRequested = false;
  IsRewardVideoRequested = false;
  AdManager* hub = AdManager::instance.Get();
  if (result == ShowResult::Finished) {
    if (hub) hub->VideoWatchedSuccessfully(true);
    return;
  }
  if (result == ShowResult::Skipped) {
    // A skipped video still reports, with false, so the waiting page learns that it ended without
    // a reward.
    if (hub) hub->VideoWatchedSuccessfully(false);
    return;
  }
  if (NoFallback) return VideoNotReady("Vireo Video Failed to display");
  // The fallback holds the guard too, so no second video starts over it.
  if (!ShowFirstReadyReward({AdNetworkCode::IronSource, AdNetworkCode::AdMob})) VideoNotReady(kNotReady);
}

void AdController::HandleAdmobRewardLoaded() { Debug::Log("------ Admob reward video loaded"); }

void AdController::HandleAdmobRewardFailedToLoad(const std::string& error) {
  Debug::Log("------ Admob reward video failed to load: " + error);
  // The flag must drop first, or the retry would return at once. RequestCount allows one automatic
  // retry: the first failure finds 0, loads again and sets 1; a second failure finds 1 and leaves
  // the next attempt to a later request. A reward or a close restores 0.
  IsRequestedAdmobRewardBasedVideo = false;
  if (RequestCount == 0) {
    RequestAdmobRewardBasedVideo();
    RequestCount = 1;
  }
}

// AdMob and IronSource share IsVideoRewarded, so each opening clears what the previous video left
// there.
void AdController::HandleAdmobRewardOpening() { IsVideoRewarded = false; }

void AdController::HandleAdmobRewardRewarded() {
  // The reward is only noted here; the hub hears of it when the video closes.
  IsVideoRewarded = true;
  RequestCount = 0;
  IsRequestedAdmobRewardBasedVideo = false;
  IsRewardVideoRequested = false;
}

void AdController::HandleAdmobRewardClosed() {
  if (AdManager* hub = AdManager::instance.Get()) hub->VideoWatchedSuccessfully(IsVideoRewarded);
  // With the counter back at 0 and the request flag down, the call at the end can load the next
  // video, and that load has its own retry.
  RequestCount = 0;
  IsRequestedAdmobRewardBasedVideo = false;
  IsRewardVideoRequested = false;
  RequestAdmobRewardBasedVideo();
}

void AdController::HandleAdmobRewardShowFailed(const std::string& error) {
  Debug::Log("------ Admob reward video failed to show: " + error);
  // Nothing was watched, so the hub gets VideoNotShown instead of a result. The request flag drops
  // here so that the replacement load at the end is not ignored.
  IsRequestedAdmobRewardBasedVideo = false;
  IsRewardVideoRequested = false;
  if (AdManager* hub = AdManager::instance.Get()) hub->VideoNotShown();
  RequestAdmobRewardBasedVideo();
}

void AdController::HandleIronSourceRewardOpened() { IsVideoRewarded = false; }

void AdController::HandleIronSourceRewardRewarded() {
  IsVideoRewarded = true;
  IsRewardVideoRequested = false;
}

void AdController::HandleIronSourceRewardClosed() {
  // The guard drops before the hub is told, so a callback that asks for another video at once is
  // not refused because of this one.
  IsRewardVideoRequested = false;
  if (AdManager* hub = AdManager::instance.Get()) hub->VideoWatchedSuccessfully(IsVideoRewarded);
}

void AdController::HandleIronSourceRewardShowFailed(const std::string& error) {
  Debug::Log("------ IronSource reward video show failed: " + error);
  // Without this the guard would stay up and no rewarded video would show again.
  IsRewardVideoRequested = false;
  if (AdManager* hub = AdManager::instance.Get()) hub->VideoNotShown();
}
