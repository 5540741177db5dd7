#pragma once
// One ad network's client as a mediation layer drives it: load and show per format,
// and a stream of events about each. Events arrive on the main thread at a frame start,
// never inside the call that caused them. A show with nothing loaded reports a show
// failure, so whoever waits for the end of an ad always hears back.
#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class AdFormat { Interstitial, Rewarded };

struct AdSdkListener {
  std::function<void(AdFormat)> loaded;
  std::function<void(AdFormat, const std::string& error)> loadFailed;
  std::function<void(AdFormat)> opened;  // the ad is on screen
  std::function<void(AdFormat, const std::string& error)> showFailed;
  std::function<void(AdFormat)> rewarded;  // the video earned its reward
  std::function<void(AdFormat)> closed;
  std::function<void(AdFormat, bool available)> availabilityChanged;
};

class AdSdk {
 public:
  virtual ~AdSdk() = default;
  virtual bool IsSupported() const = 0;
  virtual void Initialize(std::string_view appId) = 0;
  virtual void SetListener(AdSdkListener listener) = 0;
  virtual void Load(AdFormat format, std::string_view unitId) = 0;
  virtual bool IsReady(AdFormat format) const = 0;
  virtual void Show(AdFormat format, std::string_view placement) = 0;
  virtual void SetPaused(bool paused) = 0;
  virtual void ValidateIntegration() = 0;
};

}  // namespace engine
