/*
 * Sells grenade and launcher packs: a purchase runs SellPack, which pays and adds to the stored
 * stock, and then refreshes the popup's texts and the gun shop's cash display. Cash and stock live
 * in PlayerPrefs under key names kept by Upgradepage, so both popups share one balance and hold no
 * copy of it.
 */
#include "menus/purchasegrenades.h"

#include <string>

#include "menus/pagewidgets.h"
#include "menus/upgradepage.h"
#include "platform/prefs/playerprefs.h"

using namespace engine;
using pagewidgets::Write;

void Purchasegrenades::Awake() {
  CloseGreandepoupup();
  CloseLauncherpoupup();
}

void Purchasegrenades::OpenGreandepoupup() {
  RefreshGrenadeTexts();
  if (GameObject* popup = Granadepopup.Get()) popup->SetActive(true);
}

void Purchasegrenades::CloseGreandepoupup() {
  if (GameObject* popup = Granadepopup.Get()) popup->SetActive(false);
}

void Purchasegrenades::Purchasegrenadesnow(int indexvalue) {
  SellPack(Grenadesprices, Assigngrenades, indexvalue, Upgradepage::Grenadesavailable);
  RefreshGrenadeTexts();
  // The gun shop shows the same balance in its own text, which would otherwise keep the old
  // amount.
  if (Upgradepage* shop = Upgradepage::Obj.Get()) shop->CheckCashfunc();
}

void Purchasegrenades::OpenLauncherpoupup() {
  RefreshLauncherTexts();
  if (GameObject* popup = Launcherpopup.Get()) popup->SetActive(true);
}

void Purchasegrenades::CloseLauncherpoupup() {
  Debug::Log("close launcher popup");
  RefreshLauncherTexts();
  if (GameObject* popup = Launcherpopup.Get()) popup->SetActive(false);
}

void Purchasegrenades::PurchaseLaunchersnow(int indexvalue) {
  SellPack(Launcherprices, AssignLauncher, indexvalue, Upgradepage::Launchersavailable);
  RefreshLauncherTexts();
  if (Upgradepage* shop = Upgradepage::Obj.Get()) shop->CheckCashfunc();
}

void Purchasegrenades::RefreshGrenadeTexts() {
  Write(Availabetext1, Upgradepage::CheckCash());
  Write(Availablegrenadestext, PlayerPrefs::GetInt(Upgradepage::Grenadesavailable));
}

void Purchasegrenades::RefreshLauncherTexts() {
  Write(Availabletext2, Upgradepage::CheckCash());
  Write(Availablelaunchertext, PlayerPrefs::GetInt(Upgradepage::Launchersavailable));
}

bool Purchasegrenades::SellPack(const std::vector<int>& prices, const std::vector<int>& sizes, int index,
                                const std::string& stockKey) {
  // The index must fit both lists, which may differ in length: with 4 prices and 3 sizes, pack 3
  // is refused before anything is paid.
  if (index < 0 || index >= static_cast<int>(prices.size()) || index >= static_cast<int>(sizes.size())) {
    Debug::LogError("no pack " + std::to_string(index) + " for " + stockKey);
    return false;
  }
  const int price = prices[static_cast<size_t>(index)];
  // Cash equal to the price is enough. The check must come first because Deductcash stops at zero
  // and would let a pack go for less than its price.
  if (Upgradepage::CheckCash() < price) return false;
  Upgradepage::Deductcash(price);
  PlayerPrefs::AddInt(stockKey, sizes[static_cast<size_t>(index)]);
  return true;
}
