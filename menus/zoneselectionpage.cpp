/*
 * Shows and hides one menu page and leads on from it. Showing also applies the backdrop, writes
 * the current cash and runs the ad hub's actions for level selection. The buttons that open
 * another page start the hide first, then book that page's method by name through PageFlow.
 */
#include "menus/zoneselectionpage.h"

#include <string>

#include "ads/admanager.h"
#include "combat/uicontrol.h"
#include "menus/menupage.h"
#include "menus/pageflow.h"
#include "menus/upgradepage.h"

using namespace engine;

void Zoneselectionpage::Awake() {
  Obj = this;
  GetGameObject().SetActive(false);
}

void Zoneselectionpage::OnDestroy() {
  // Obj may already point to another page that woke later; only the page still held there clears
  // it.
  if (Obj == this) Obj.Reset();
}

void Zoneselectionpage::Zoneselectionup() {
  PageFlow::Show(*this, Setanim.Get());
  Menupage::ApplyBackdrop({.image = true, .sprite = &Menupage::Levelsbg, .selectionMusic = true});
  if (Text* cash = Availablecash.Get()) cash->SetText(std::to_string(Upgradepage::CheckCash()));
  if (AdManager* hub = AdManager::instance.Get())
    hub->RunActions(AdManager::PageType::LvlSelection, UIcontrol::Levelselected, 0);
}

void Zoneselectionpage::ZoneselectionDown() { PageFlow::Hide(*this, Setanim.Get(), kDisableDelay, true); }

void Zoneselectionpage::Disablenow() { GetGameObject().SetActive(false); }

void Zoneselectionpage::Zoneclicked(int /*zone*/) { Menupage::Playbuttonsound(); }

void Zoneselectionpage::ShowUpgradepage() {
  ZoneselectionDown();
  Debug::Log("upgrade g");
  PageFlow::CallLater(Upgradepage::Obj.Get(), "Upgradeup", PageFlow::kNextPageDelay);
  Menupage::Playbuttonsound();
}

void Zoneselectionpage::ShowMenunow() {
  ZoneselectionDown();
  PageFlow::CallLater(Menupage::Obj.Get(), "Menupageup", PageFlow::kNextPageDelay);
  Menupage::Playbuttonsound();
}

void Zoneselectionpage::Showmodenow() {
  ZoneselectionDown();
  // Half a second here against the full second given to Hide, so the menu is called while that
  // delay still runs.
  PageFlow::CallLater(Menupage::Obj.Get(), "Menupageup", kToModeDelay);
  Menupage::Playbuttonsound();
}

void Zoneselectionpage::ShoTeamselectionnow() {
  ZoneselectionDown();
  Menupage::Playbuttonsound();
}
