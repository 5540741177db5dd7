#pragma once
// A local ad network a test or an offline run scripts: whether each kind of ad has a
// fill, whether the network fails, and how many frames loads and callbacks take.
// Every callback arrives through ServiceCallbacks. Create it with std::make_shared.
#include <array>
#include <memory>
#include <string>

#include "platform/services/adnetwork.h"

namespace engine {

enum class AdKind { Interstitial, Rewarded, Banner };

class ScriptedAdNetwork : public AdNetwork, public std::enable_shared_from_this<ScriptedAdNetwork> {
 public:
  // ---- the script ----
  void SetFill(AdKind kind, bool hasFill) { Slot(kind).fill = hasFill; }
  // A failing network loads nothing and every show reports no reward.
  void SetFailing(bool failing) { failing_ = failing; }
  void SetDelayFrames(int frames) { delayFrames_ = frames < 1 ? 1 : frames; }

  // ---- what happened ----
  bool IsInitialized() const { return initialized_; }
  const std::string& AppId() const { return appId_; }
  int RequestCount(AdKind kind) const { return Slot(kind).requests; }
  int ShowCount(AdKind kind) const { return Slot(kind).shows; }  // shows that played
  bool IsBannerShown() const { return bannerShown_; }

  // ---- AdNetwork ----
  void Initialize(std::string_view appId) override;
  void RequestInterstitial() override { Request(AdKind::Interstitial); }
  bool IsInterstitialReady() const override { return Slot(AdKind::Interstitial).ready; }
  void ShowInterstitial() override;
  void RequestRewardedVideo() override { Request(AdKind::Rewarded); }
  bool IsRewardedReady() const override { return Slot(AdKind::Rewarded).ready; }
  void ShowRewardedVideo(std::function<void(bool rewarded)> done) override;
  void RequestBanner() override { Request(AdKind::Banner); }
  void ShowBanner() override;
  void HideBanner() override { bannerShown_ = false; }

 private:
  struct AdSlot {
    bool fill = true;
    bool loading = false;
    bool ready = false;
    int requests = 0;
    int shows = 0;
  };
  AdSlot& Slot(AdKind kind) { return slots_[static_cast<size_t>(kind)]; }
  const AdSlot& Slot(AdKind kind) const { return slots_[static_cast<size_t>(kind)]; }
  void Request(AdKind kind);
  // Spends a loaded ad; true if it plays.
  bool Play(AdKind kind);

  std::array<AdSlot, 3> slots_{};
  std::string appId_;
  bool initialized_ = false;
  bool failing_ = false;
  bool bannerShown_ = false;
  int delayFrames_ = 1;
};

}  // namespace engine
