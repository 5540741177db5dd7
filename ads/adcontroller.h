#pragma once
// Wraps the three ad networks: starts them, loads and shows their ads, and falls back
// to the others in a fixed order when the network whose turn it is has nothing ready.
// It also holds the guard that ignores new rewarded videos while one is playing.
#include <initializer_list>
#include <memory>
#include <string>

#include "ads/adnetworks.h"
#include "ads/servicesettings.h"
#include "platform/core/core.h"

class AdController : public engine::Behaviour {
 public:
  static inline engine::Handle<AdController> instance;

  std::string AdmobAdUnitID;
  std::string AdmobRewardID;
  std::string VireoGameID;
  std::string VireoPlacementId = "rewardedVideo";
  std::string IronSourceID = ServiceSettings::kIronSourceId;

  bool AdmobInterstitial = false;  // an AdMob interstitial is being loaded or is ready
  bool IsRequestedAdmobRewardBasedVideo = false;
  bool IsRewardVideoRequested = false;  // a rewarded video is showing
  bool IsVideoRewarded = false;
  bool IsVireoAdRequested = false;
  bool IsVireoVideoRequested = false;
  bool IsEnableVireoInterstital = false;
  bool IsEnableVireoReward = false;
  int RequestCount = 0;
  // Each operation talks to its own network only and says in a toast when it has
  // nothing: the developer's ad check page.
  bool NoFallback = false;

  void Awake() override;
  void Start() override;
  void OnApplicationPause(bool paused) override;

  void RequestAdmobInterstitial();
  void LoadIronSourceInterstitial();
  void RequestAdmobRewardBasedVideo();
  void ShowIronSourceInterstitial();
  void ShowAdmobInterstitial();
  void ShowVireoAd();
  void ShowIronSourceRewardVideo();
  void ShowAdmobRewardBasedVideo();
  void ShowVireoRewardedVideoAd();
  bool IsIronSourceInterstitialAvailable() const;
  bool IsIronSourceRewardVideoAvailable() const;
  bool IsAdmobInterstitialReady() const;
  bool IsAdmobRewardBasedVideoReady() const;
  void ValidateIntegration();
  // Routes the three networks' events to this controller.
  void ListenAll();

  // ---- network events ----
  void HandleAdmobInterstitialLoaded();
  void HandleAdmobInterstitialFailedToLoad(const std::string& error);
  void HandleAdmobInterstitialClosed();
  void HandleAdmobRewardLoaded();
  void HandleAdmobRewardFailedToLoad(const std::string& error);
  void HandleAdmobRewardOpening();
  void HandleAdmobRewardRewarded();
  void HandleAdmobRewardClosed();
  void HandleAdmobRewardShowFailed(const std::string& error);
  void HandleIronSourceRewardOpened();
  void HandleIronSourceRewardRewarded();
  void HandleIronSourceRewardClosed();
  void HandleIronSourceRewardShowFailed(const std::string& error);
  // The vendor's network reports each show as failed, skipped or finished.
  enum class ShowResult { Failed, Skipped, Finished };
  void HandleVireoInterstitialResult(ShowResult result);
  void HandleVireoRewardedResult(ShowResult result);

 private:
  static std::shared_ptr<engine::AdSdk> Net(AdNetworkCode code) { return AdNetworks::Get(code); }
  void Listen(AdNetworkCode code);
  void Toast(const std::string& msg);
  // Nothing could show the rewarded video that was asked for.
  void VideoNotReady(const std::string& toast);
  // A rewarded video runs already (logged): nothing more may start.
  bool RewardInProgress() const;
  // The first network of `order` with a rewarded video ready shows it under the guard;
  // false when none has one.
  bool ShowFirstReadyReward(std::initializer_list<AdNetworkCode> order);

  bool vireoRewardEarned_ = false;
};
