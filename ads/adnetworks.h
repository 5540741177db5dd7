#pragma once
// The three ad networks the game mediates, by network code: 1 IronSource, 2 AdMob,
// 3 the engine vendor's network (0 is a switched-off rotation slot). Each starts as a
// local network that fills every request after a second, so the game runs with no
// connection; a run or a test puts its own in.
#include <memory>

#include "platform/services/adsdk.h"

enum class AdNetworkCode { None = 0, IronSource = 1, AdMob = 2, Vireo = 3 };

class AdNetworks {
 public:
  AdNetworks() = delete;
  // Never null for the three codes; null for None.
  static std::shared_ptr<engine::AdSdk> Get(AdNetworkCode code);
  // Null puts the local default back.
  static void Set(AdNetworkCode code, std::shared_ptr<engine::AdSdk> sdk);
  static void Reset();
  // The local default: loads answer after a second, videos play to their reward.
  static std::shared_ptr<engine::AdSdk> MakeLocal(AdNetworkCode code);
};
