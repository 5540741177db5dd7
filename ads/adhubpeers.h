#pragma once
// The components the ad hub hands work to (the welcome gift popup, the game-services
// controller, the web-view controller, the menu-ad popup, the prompts) publish
// themselves here by role when they wake. The hub reaches them by operation name and
// does nothing while one is absent.
#include <string_view>

#include "platform/core/core.h"

enum class HubPeer {
  WelcomeGift,
  PlayServices,
  WebView,
  MenuAdPage,
  RatePage,
  SharePage,
  SocialBtns,
  LCMoreGames,
};

class AdHubPeers {
 public:
  AdHubPeers() = delete;
  static void Publish(HubPeer role, engine::Component* peer);
  // Null when nobody published the role or the publisher is gone.
  static engine::Component* Get(HubPeer role);
  // Calls `method` on the peer; false, without a message, when the peer is absent.
  static bool Call(HubPeer role, std::string_view method, const engine::Value& arg = {});
};
