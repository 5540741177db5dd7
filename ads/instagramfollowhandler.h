#pragma once
// A plain button that opens the maker's photo page.
#include "ads/admanager.h"
#include "ads/hubbuttonhandler.h"

class InstagramFollowHandler : public HubButtonHandler {
 public:
  int RewardCoins = 0;

 protected:
  void Click() override {
    if (AdManager* hub = AdManager::instance.Get()) hub->InstagramFollow(RewardCoins);
  }
};
