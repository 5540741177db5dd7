#pragma once
// The current provider of each outside service. Each starts as its null provider, and
// setting null puts the null one back, so a missing service never crashes.
// Hold the returned pointer only for the call: a provider can be replaced between frames.
#include <memory>

#include "platform/services/adnetwork.h"
#include "platform/services/deviceprovider.h"
#include "platform/services/gameservices.h"
#include "platform/services/pushservice.h"
#include "platform/services/webviewbridge.h"

namespace engine {

class Services {
 public:
  static std::shared_ptr<DeviceProvider> Device();
  static std::shared_ptr<AdNetwork> Ads();
  static std::shared_ptr<PushService> Push();
  static std::shared_ptr<GameServices> Games();
  static std::shared_ptr<WebViewBridge> WebView();

  static void SetDevice(std::shared_ptr<DeviceProvider> provider);
  static void SetAds(std::shared_ptr<AdNetwork> provider);
  static void SetPush(std::shared_ptr<PushService> provider);
  static void SetGames(std::shared_ptr<GameServices> provider);
  static void SetWebView(std::shared_ptr<WebViewBridge> provider);

  static void Reset();  // every service back to its null provider, the wall clock to the system's
};

}  // namespace engine
