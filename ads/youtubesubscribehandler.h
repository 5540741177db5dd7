#pragma once
// A plain button that opens the maker's video channel.
#include "ads/admanager.h"
#include "ads/hubbuttonhandler.h"

class YoutubeSubscribeHandler : public HubButtonHandler {
 public:
  int RewardCoins = 0;

 protected:
  void Click() override {
    if (AdManager* hub = AdManager::instance.Get()) hub->YoutubeSubscribe(RewardCoins);
  }
};
