#pragma once
// A plain button that shares the game's link.
#include "ads/admanager.h"
#include "ads/hubbuttonhandler.h"

class FBShareHandler : public HubButtonHandler {
 public:
  int RewardCoins = 0;

 protected:
  void Click() override {
    if (AdManager* hub = AdManager::instance.Get()) hub->FacebookShare(RewardCoins);
  }
};
