#pragma once
// A plain button that shows the leaderboard.
#include "ads/admanager.h"
#include "ads/hubbuttonhandler.h"

class ShowLBHandler : public HubButtonHandler {
 protected:
  void Click() override {
    if (AdManager* hub = AdManager::instance.Get()) hub->ShowLeaderBoards();
  }
};
