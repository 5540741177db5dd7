#pragma once
// A plain button that shows the achievements.
#include "ads/admanager.h"
#include "ads/hubbuttonhandler.h"

class ShowAchHandler : public HubButtonHandler {
 protected:
  void Click() override {
    if (AdManager* hub = AdManager::instance.Get()) hub->ShowAchievements();
  }
};
