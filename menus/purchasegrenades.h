#pragma once
// The grenade and launcher shop: two popups that sell packs for earned cash. With too
// little cash only the texts are refreshed; there is no toast and no click.
#include <string>
#include <vector>

#include "platform/core/core.h"
#include "platform/ui/text.h"

class Purchasegrenades : public engine::Behaviour {
 public:
  engine::Handle<engine::GameObject> Granadepopup;
  engine::Handle<engine::GameObject> Launcherpopup;
  std::vector<int> Grenadesprices;   // price of grenade pack i
  std::vector<int> Assigngrenades;   // size of grenade pack i
  std::vector<int> Launcherprices;
  std::vector<int> AssignLauncher;
  engine::Handle<engine::Text> Availabetext1;          // cash, grenade popup
  engine::Handle<engine::Text> Availablegrenadestext;  // grenade stock
  engine::Handle<engine::Text> Availabletext2;         // cash, launcher popup
  engine::Handle<engine::Text> Availablelaunchertext;  // launcher stock

  void Awake() override;

  void OpenGreandepoupup();
  void CloseGreandepoupup();
  // A pack number outside the price or size list is refused: nothing is paid.
  void Purchasegrenadesnow(int indexvalue);
  void OpenLauncherpoupup();
  void CloseLauncherpoupup();
  void PurchaseLaunchersnow(int indexvalue);

 private:
  void RefreshGrenadeTexts();
  void RefreshLauncherTexts();
  // Sells pack `index` into the stock stored under `stockKey`; false when refused.
  static bool SellPack(const std::vector<int>& prices, const std::vector<int>& sizes, int index,
                       const std::string& stockKey);
};
