/*
 * Keeps the current provider of each outside service in a single registry. The getters and setters
 * of Services go through R() to the matching Slot, and a Slot holds a null provider from the start
 * and again whenever it is given null. Callers can therefore use what a getter returns without a
 * null check.
 */
#include "platform/services/services.h"

#include "platform/services/nulladnetwork.h"
#include "platform/services/nulldevice.h"
#include "platform/services/nullgameservices.h"
#include "platform/services/nullpushservice.h"
#include "platform/services/nullwebviewbridge.h"
#include "platform/services/wallclock.h"

namespace engine {
namespace {

// One slot per service; null puts its do-nothing provider back.
template <class Interface, class Null>
class Slot {
 public:
  // Shares ownership with the caller, so a provider replaced in the middle of a call lives until
  // that call lets go of it.
  std::shared_ptr<Interface> Get() const { return provider_; }
  void Set(std::shared_ptr<Interface> p) { provider_ = p ? std::move(p) : std::make_shared<Null>(); }

 private:
  std::shared_ptr<Interface> provider_ = std::make_shared<Null>();
};

struct Registry {
  Slot<DeviceProvider, NullDevice> device;
  Slot<AdNetwork, NullAdNetwork> ads;
  Slot<PushService, NullPushService> push;
  Slot<GameServices, NullGameServices> games;
  Slot<WebViewBridge, NullWebViewBridge> webView;
};

// Built on first use, so it is ready even for code that runs during static initialisation.
Registry& R() {
  static Registry r;
  return r;
}

}  // namespace

std::shared_ptr<DeviceProvider> Services::Device() { return R().device.Get(); }
std::shared_ptr<AdNetwork> Services::Ads() { return R().ads.Get(); }
std::shared_ptr<PushService> Services::Push() { return R().push.Get(); }
std::shared_ptr<GameServices> Services::Games() { return R().games.Get(); }
std::shared_ptr<WebViewBridge> Services::WebView() { return R().webView.Get(); }

void Services::SetDevice(std::shared_ptr<DeviceProvider> provider) { R().device.Set(std::move(provider)); }
void Services::SetAds(std::shared_ptr<AdNetwork> provider) { R().ads.Set(std::move(provider)); }
void Services::SetPush(std::shared_ptr<PushService> provider) { R().push.Set(std::move(provider)); }
void Services::SetGames(std::shared_ptr<GameServices> provider) { R().games.Set(std::move(provider)); }
void Services::SetWebView(std::shared_ptr<WebViewBridge> provider) { R().webView.Set(std::move(provider)); }

void Services::Reset() {
  // The new registry brings fresh null providers; an old provider is destroyed here unless someone
  // else still holds it.
  R() = Registry{};
  // The clock is kept outside the registry, so it needs its own reset.
  WallClock::Set(nullptr);
}

}  // namespace engine
