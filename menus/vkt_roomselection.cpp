/*
 * Sells entry to a world and starts loading its scene. WorldOpener takes the fee and records the
 * world and its prize in statics; 0.5 s later OpenWorld shows the loading screen, and
 * OpenPlayScene names the scene and switches on the menu's loading object. In between, chosen_
 * blocks a second payment; Openpage clears it, so a reopened page has to be entered through that
 * method. The cash itself is kept by Upgradepage.
 */
#include "menus/vkt_roomselection.h"

#include "ads/admanager.h"
#include "combat/commonloading.h"
#include "combat/loadinganim.h"
#include "combat/scenenames.h"
#include "menus/characterselection.h"
#include "menus/menupage.h"
#include "menus/missionselectionpage.h"
#include "menus/pageflow.h"
#include "menus/pagewidgets.h"
#include "menus/upgradepage.h"

using namespace engine;

void Vkt_RoomSelection::Start() { mee = this; }

void Vkt_RoomSelection::OnDestroy() {
  if (mee.Get() == this) mee = nullptr;
}

void Vkt_RoomSelection::Openpage() {
  Menupage::IsMultiplayer = true;
  chosen_ = false;
  CheckCashfunc();
  // Play with both modes on opened the mission grid as well: the world page takes its
  // place rather than lie over it, so no level button hides under a world.
  if (Missionselectionpage* grid = Missionselectionpage::Obj.Get(); grid && grid->GetGameObject().ActiveSelf())
    grid->Disablenow();
}

void Vkt_RoomSelection::CheckCashfunc() { pagewidgets::Write(Availablecahtext, CheckCash()); }

int Vkt_RoomSelection::CheckCash() { return Upgradepage::CheckCash(); }

void Vkt_RoomSelection::Deductcash(int Cashvalue) {
  Upgradepage::Deductcash(Cashvalue);
  // This method is static, so it reaches the page through mee; without a page the payment still
  // goes through and only the text refresh is skipped.
  if (Vkt_RoomSelection* page = mee.Get()) page->CheckCashfunc();
}

void Vkt_RoomSelection::AddCash(int value) {
  Upgradepage::Addcash(value);
  CheckCashfunc();
}

void Vkt_RoomSelection::WorldOpener(int index) {
  if (chosen_) return;  // paid already; the scene is on its way
  // Worlds count from 1 and the lists from 0: world 2 reads entry 1 of both, so each list needs at
  // least two entries for it.
  if (index < 1 || index > static_cast<int>(Roomprices.size()) || index > static_cast<int>(REWARDCash.size())) {
    Debug::LogError("Vkt_RoomSelection: no world " + std::to_string(index));
    return;
  }
  const int fee = Roomprices[static_cast<size_t>(index - 1)];
  const int cash = CheckCash();
  if (cash < fee) {
    if (AdManager* hub = AdManager::instance.Get()) hub->ShowToast(kNoCoins);
    Debug::Log("cash " + std::to_string(cash) + " fee " + std::to_string(fee));
    return;
  }
  chosen_ = true;
  Deductcash(fee);
  RoomReward = REWARDCash[static_cast<size_t>(index - 1)];
  Mworld = index;
  Invoke("OpenWorld", kOpenWorldDelay);
}

void Vkt_RoomSelection::OpenWorld() {
  CommonLoading::showLoading();
  OpenPlayScene();
}

void Vkt_RoomSelection::OpenPlayScene() {
  // Set before the loading object is switched on, so the name is in place by then.
  Loadinganim::Levelname = SceneNames::MAINSCENE;
  if (Menupage* menu = Menupage::Obj.Get()) SetShown(menu->Loadingset, true);
}

void Vkt_RoomSelection::backbtn() {
  Debug::Log("world page: back");
  if (OnBack) OnBack();
  GetGameObject().SetActive(false);
  if (Characterselection* chars = Characterselection::mee.Get()) SetShown(chars->UpgardeObj, true);
  PageFlow::CallLater(Upgradepage::Obj.Get(), "Upgradeup", PageFlow::kNextPageDelay);
}
