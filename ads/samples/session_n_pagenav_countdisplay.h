#pragma once
// Shows the stored start count on its text, half a second after the page starts.
#include "ads/admanager.h"
#include "platform/core/core.h"

class Session_N_PageNav_CountDisplay : public engine::Behaviour {
 public:
  bool isSessionNavteCount = false;
  AdManager::PageType pageType = AdManager::PageType::Menu;

  static void RegisterMethods(engine::MethodTable& t) {
    t.Add("SetNavigationCountDisplay", &Session_N_PageNav_CountDisplay::SetNavigationCountDisplay);
  }

  void Start() override { Invoke("SetNavigationCountDisplay", 0.5f); }
  void SetNavigationCountDisplay();
};
