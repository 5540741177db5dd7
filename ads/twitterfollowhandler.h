#pragma once
// A plain button that opens the maker's microblog page.
#include "ads/admanager.h"
#include "ads/hubbuttonhandler.h"

class TwitterFollowHandler : public HubButtonHandler {
 public:
  int RewardCoins = 0;

 protected:
  void Click() override {
    if (AdManager* hub = AdManager::instance.Get()) hub->TwitterFollow(RewardCoins);
  }
};
