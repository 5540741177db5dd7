#include "menus/menupage.h"

#include "ads/admanager.h"
#include "menus/upgradepage.h"

void Menupage::Awake() {
  Obj = this;
  Upgradepage::Initializedata();
}

void Menupage::Start() {
  if (AdManager* hub = AdManager::instance.Get()) hub->RunActions(AdManager::PageType::Menu, 1, 0);
}
