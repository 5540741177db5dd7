#pragma once
// A local ad network a test or an offline run scripts request by request: each load is
// ready after some seconds, fails, or never answers; each show completes (with or
// without the reward), is closed early, or fails. Every call is recorded. Events come
// through ServiceCallbacks, one frame apart. Create it with std::make_shared.
#include <array>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "platform/services/adsdk.h"

namespace engine {

enum class AdLoadOutcome { Ready, Fails, Never };
struct AdLoadScript {
  AdLoadOutcome outcome = AdLoadOutcome::Ready;
  float afterSeconds = 1.0f;  // unscaled time until the answer
};

enum class AdShowOutcome { Completes, ClosedEarly, Fails };
struct AdShowScript {
  AdShowOutcome outcome = AdShowOutcome::Completes;
  bool rewarded = true;  // a completed video earns its reward
};

struct AdSdkCall {
  std::string op;  // Initialize, Load, Show, SetPaused, ValidateIntegration
  AdFormat format = AdFormat::Interstitial;
  std::string arg;
  bool operator==(const AdSdkCall&) const = default;
};

class ScriptedAdSdk : public AdSdk, public std::enable_shared_from_this<ScriptedAdSdk> {
 public:
  // ---- the script: queued scripts serve the next requests in order, then the default ----
  void QueueLoad(AdFormat format, AdLoadScript script) { Slot(format).loads.push_back(script); }
  void SetDefaultLoad(AdFormat format, AdLoadScript script) { Slot(format).defaultLoad = script; }
  void QueueShow(AdFormat format, AdShowScript script) { Slot(format).shows.push_back(script); }
  void SetDefaultShow(AdFormat format, AdShowScript script) { Slot(format).defaultShow = script; }
  // The network loads this format by itself: when it starts and after every show.
  void SetAutoLoad(AdFormat format, bool on) { Slot(format).autoLoad = on; }
  void SetSupported(bool supported) { supported_ = supported; }
  // An ad of `format` is loaded now, as if a load had just finished (no event, no call).
  void Fill(AdFormat format) {
    Slot(format).loading = false;
    Slot(format).ready = true;
  }

  // ---- what happened ----
  const std::vector<AdSdkCall>& Calls() const { return calls_; }
  int CallCount(std::string_view op, AdFormat format) const;
  int ShowsPlayed(AdFormat format) const { return Slot(format).played; }
  bool IsInitialized() const { return initialized_; }
  bool IsPaused() const { return paused_; }
  bool IsLoading(AdFormat format) const { return Slot(format).loading; }

  // ---- AdSdk ----
  bool IsSupported() const override { return supported_; }
  void Initialize(std::string_view appId) override;
  void SetListener(AdSdkListener listener) override { listener_ = std::move(listener); }
  void Load(AdFormat format, std::string_view unitId) override;
  bool IsReady(AdFormat format) const override { return Slot(format).ready; }
  void Show(AdFormat format, std::string_view placement) override;
  void SetPaused(bool paused) override;
  void ValidateIntegration() override { calls_.push_back({"ValidateIntegration", AdFormat::Interstitial, {}}); }

 private:
  struct FormatState {
    std::deque<AdLoadScript> loads;
    std::deque<AdShowScript> shows;
    AdLoadScript defaultLoad;
    AdShowScript defaultShow;
    bool autoLoad = false;
    bool loading = false;
    bool ready = false;
    int played = 0;
  };
  FormatState& Slot(AdFormat f) { return formats_[static_cast<size_t>(f)]; }
  const FormatState& Slot(AdFormat f) const { return formats_[static_cast<size_t>(f)]; }
  void StartLoad(AdFormat format);
  void ShowEnded(AdFormat format);
  // Runs `fn` at the first frame start at least `seconds` of unscaled time from now.
  void After(float seconds, std::function<void()> fn);
  void Poll(float due, std::shared_ptr<std::function<void()>> fn);
  void Emit(int frames, std::function<void(const AdSdkListener&)> event);

  std::array<FormatState, 2> formats_{};
  AdSdkListener listener_;
  std::vector<AdSdkCall> calls_;
  bool supported_ = true;
  bool initialized_ = false;
  bool paused_ = false;
};

}  // namespace engine
