/*
 * Connects the game with the web-view plugin in both directions. Outgoing calls pass through
 * CallPlugin, which turns the plugin's error text into a bool; incoming callbacks are registered
 * by name in Start and routed to the methods of the same name through the method table. The two
 * page flags record which page is open, and the back key acts on them.
 */
#include "ads/webviewcontroller.h"

#include "ads/adhubpeers.h"
#include "ads/admanager.h"
#include "ads/feedlinks.h"
#include "ads/servicesettings.h"
#include "platform/services/device.h"
#include "platform/services/services.h"

using namespace engine;

namespace {
constexpr const char* kCallbacks[] = {"OpenLink", "ExitApp", "vireohideWebView"};
}

void WebViewController::Awake() {
  instance = this;
  AdHubPeers::Publish(HubPeer::WebView, this);
}

void WebViewController::Start() {
  CallPlugin("SetToastObj", {});
  // The plugin calls back by name; each name reaches this controller while it lives.
  Handle<WebViewController> self(this);
  // The callback holds a handle, not a bare pointer, so a call that arrives after this controller
  // is gone does nothing. Only the first argument is passed on, or an empty string when there is
  // none.
  for (const char* name : kCallbacks)
    Services::WebView()->SetCallback(name, [self, name](const std::vector<std::string>& args) {
      if (WebViewController* c = self.Get()) c->CallMethod(name, args.empty() ? std::string() : args[0]);
    });
}

void WebViewController::OnDestroy() {
  // The names are registered with the service, not with this object, so they have to be cleared
  // here.
  for (const char* name : kCallbacks) Services::WebView()->SetCallback(name, nullptr);
}

bool WebViewController::CallPlugin(const std::string& method, std::vector<std::string> args) {
  const std::string error = Services::WebView()->CallStatic(method, std::move(args));
  if (error.empty()) return true;
  Debug::LogError("------- " + std::string(kPluginClass) + "." + method + " failed: " + error);
  return false;
}

void WebViewController::ShowToastMsg(std::string msg) { CallPlugin("ShowToastMessage", {std::move(msg)}); }

void WebViewController::LoadDummyUrls() {
  const AdManager* hub = AdManager::instance.Get();
  if (!hub) return;
  CallPlugin("LoadDummyExitView", {hub->ExitLink});
  CallPlugin("LoadDummyMoreGamesView", {hub->MgLink});
}

bool WebViewController::ShowMoreGames() {
  const AdManager* hub = AdManager::instance.Get();
  if (!hub) return false;
  if (!CallPlugin("showMoreGamesView", {hub->MgLink, Device::ApplicationIdentifier()})) return false;
  showWebView = true;
  return true;
}

// A failed call leaves the flags as they were: the page the plugin could not open or
// close is still in the state it was.
bool WebViewController::BackPressedAction() {
  // The more-games page is tested before the exit page, and with neither open the press opens the
  // exit page. Starting from an open more-games page, the first press closes it, the second opens
  // the exit page and the third closes that.
  if (showWebView) {
    if (!CallPlugin("hideWebView", {})) return false;
    showWebView = false;
  } else if (showExitView) {
    if (!CallPlugin("hideWebView", {})) return false;
    showExitView = false;
  } else {
    const AdManager* hub = AdManager::instance.Get();
    if (!CallPlugin("showExitView", {hub ? hub->ExitLink : std::string(), Device::ApplicationIdentifier()}))
      return false;
    showExitView = true;
  }
  return true;
}

bool WebViewController::FBShare(const std::string& url) { return CallPlugin("FBShare", {url}); }

bool WebViewController::ShareIt(int rewardReason) { return CallPlugin("shareIt", {std::to_string(rewardReason)}); }

void WebViewController::OpenLink(std::string id) {
  // The id goes into the store address: only a package name may.
  if (!FeedLinks::IsPackageName(id)) {
    Debug::LogError("------- OpenLink refused: not a package name");
    return;
  }
  Device::OpenURL(ServiceSettings::kStorePrefix + id);
}

void WebViewController::ExitApp(std::string) { Device::Quit(); }

void WebViewController::vireohideWebView(std::string) {
  // Both flags are cleared whichever page closed; a flag left set would make the next back press
  // try to hide a page that is gone.
  showWebView = false;
  showExitView = false;
}
