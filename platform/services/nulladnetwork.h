#pragma once
// No ad network: nothing ever loads, nothing shows, no callback comes.
#include "platform/services/adnetwork.h"

namespace engine {

class NullAdNetwork : public AdNetwork {
 public:
  void Initialize(std::string_view) override {}
  void RequestInterstitial() override {}
  bool IsInterstitialReady() const override { return false; }
  void ShowInterstitial() override {}
  void RequestRewardedVideo() override {}
  bool IsRewardedReady() const override { return false; }
  void ShowRewardedVideo(std::function<void(bool)>) override {}
  void RequestBanner() override {}
  void ShowBanner() override {}
  void HideBanner() override {}
};

}  // namespace engine
