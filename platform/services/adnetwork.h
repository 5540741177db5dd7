#pragma once
// An ad network as the game's ad code drives it. Requests load an ad in the
// background; IsXReady says whether one is loaded. Callbacks come on the main thread
// at a later frame start.
#include <functional>
#include <string_view>

namespace engine {

class AdNetwork {
 public:
  virtual ~AdNetwork() = default;
  virtual void Initialize(std::string_view appId) = 0;

  virtual void RequestInterstitial() = 0;
  virtual bool IsInterstitialReady() const = 0;
  virtual void ShowInterstitial() = 0;

  virtual void RequestRewardedVideo() = 0;
  virtual bool IsRewardedReady() const = 0;
  // `done(true)` once the video played to the end and the reward is due.
  virtual void ShowRewardedVideo(std::function<void(bool rewarded)> done) = 0;

  virtual void RequestBanner() = 0;
  virtual void ShowBanner() = 0;
  virtual void HideBanner() = 0;
};

}  // namespace engine
