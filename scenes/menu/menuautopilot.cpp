/*
 * Chooses, call by call, the next button to press in the menu; it returns a name and leaves the
 * press to the caller. NextMenuAutopilotClick waits while pages move, lets the online road answer
 * first, then asks whichever popup or page is showing. The requested level and the state of the
 * gun shop visit are kept between calls, while cash, prices and ownership are read afresh each
 * time.
 */
#include "scenes/menu/menuautopilot.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "menus/characterselection.h"
#include "menus/menupage.h"
#include "menus/missionselectionpage.h"
#include "menus/modeselectionpage.h"
#include "menus/purchasegrenades.h"
#include "menus/settingspage.h"
#include "menus/upgradepage.h"
#include "menus/vkt_roomselection.h"
#include "menus/zoneselectionpage.h"
#include "platform/tween/tween.h"
#include "platform/ui/button.h"
#include "platform/ui/uidriver.h"
#include "scenes/menu/menuvalues.h"
#include "scenes/menu/onlineautopilot.h"

using namespace engine;

namespace scenes {

namespace {

int requestedLevel = 0;

// What was settled on one visit of the gun shop.
struct ShopVisit {
  // Identifies the visit: another Upgradepage object starts a new one, while the same page shown
  // again keeps its flags.
  Handle<Upgradepage> shop;
  bool grenadesDone = false;
  bool launchersDone = false;
};
ShopVisit visit;
// The last level reported as locked. MissionGrid may run many times before its press is taken, and
// this keeps the log to one line per level.
int lockedLevelLogged = 0;

bool Showing(const Component* page) { return page && page->GetGameObject().ActiveInHierarchy(); }

// A page with a call pending is entering, leaving or stepping its carousel.
bool PagesMoving() {
  // The online world page is not in this list; OnlineMenuClick checks that page's pending
  // OpenWorld call itself.
  const Component* pages[] = {Menupage::Obj.Get(),    Modeselectionpage::Obj.Get(),    Characterselection::mee.Get(),
                              Upgradepage::Obj.Get(), Missionselectionpage::Obj.Get(), Zoneselectionpage::Obj.Get(),
                              Settingspage::Obj.Get()};
  return std::any_of(std::begin(pages), std::end(pages), [](const Component* p) { return p && p->IsInvoking(); });
}

std::string IfReady(const std::string& name) { return ReadyButton(name); }

// Gives -1 for an index outside the list, so that callers testing for 0 or more treat the end of
// the carousel as nothing to buy or step to.
int PriceAt(const std::vector<int>& prices, int i) {
  return i >= 0 && i < static_cast<int>(prices.size()) ? prices[static_cast<size_t>(i)] : -1;
}

// One carousel: buy the shown item if the cash allows, step on while the next one is
// owned or affordable, else come back to an owned one; "" once settled.
template <class Owned>
std::string Carousel(int i, const std::vector<int>& prices, Owned owned, const std::string& buy,
                     const std::string& next, const std::string& prev) {
  // With prices {0, 500, 2000}, cash 600 and only item 0 owned, the first call steps on, since 500
  // is affordable. The second buys item 1. If that leaves 100, the third finds 2000 too dear and
  // item 1 owned, and returns "".
  const int cash = Upgradepage::CheckCash();
  const int price = PriceAt(prices, i);
  if (!owned(i) && price >= 0 && price <= cash) return buy;
  const int nextPrice = PriceAt(prices, i + 1);
  if (nextPrice >= 0 && (owned(i + 1) || nextPrice <= cash)) return next;
  // This cannot swing back and forth: from the previous item, the one just left is neither owned
  // nor affordable, so the step on is refused while the cash stays the same.
  if (!owned(i) && i > 0) return prev;
  return {};
}

// Inside an open pack popup: buy the smallest pack once if the cash allows, then close.
// None while no popup is open.
std::optional<std::string> PackPopups(Purchasegrenades& packs) {
  const int cash = Upgradepage::CheckCash();
  auto step = [cash](const std::vector<int>& prices, bool& done, const char* buy, const char* close) {
    const bool buying = !done && !prices.empty() && prices[0] <= cash;
    std::string press = IfReady(buying ? buy : close);
    // Marked when a name is handed out, not when a purchase succeeds, so a refused purchase is not
    // tried again and the next call closes the popup. A button that is not ready leaves the flag
    // alone, and the same press is tried again.
    if (!press.empty()) done = true;
    return press;
  };
  if (IsShown(packs.Granadepopup))
    return step(packs.Grenadesprices, visit.grenadesDone, "BuyGrenades_0", "GrenadesCloseBtn");
  if (IsShown(packs.Launcherpopup))
    return step(packs.Launcherprices, visit.launchersDone, "BuyLaunchers_0", "LaunchersCloseBtn");
  return std::nullopt;
}

std::string GunShop(Upgradepage& shop) {
  // Only the handle is given, so both done flags fall back to false.
  if (visit.shop != &shop) visit = {&shop};
  const std::string step = Carousel(Upgradepage::Gunindexvalue, shop.Gunprices, Upgradepage::IsGunOwned,
                                    "GunBuyBtn", "GunNextBtn", "GunPrevBtn");
  if (!step.empty()) return step;
  if (Purchasegrenades* packs = GameObject::FindObjectOfType<Purchasegrenades>()) {
    const int cash = Upgradepage::CheckCash();
    // Opening the popup does not set the flag; PackPopups does that once it has a press to give.
    // Here it is set only when no pack is affordable, which skips the popup for the rest of the
    // visit.
    if (!visit.grenadesDone) {
      if (!packs->Grenadesprices.empty() && packs->Grenadesprices[0] <= cash) return "GrenadesBtn";
      visit.grenadesDone = true;
    }
    if (!visit.launchersDone) {
      if (!packs->Launcherprices.empty() && packs->Launcherprices[0] <= cash) return "LaunchersBtn";
      visit.launchersDone = true;
    }
  }
  return "GunPlayBtn";
}

std::string MissionGrid() {
  // Capped at the number of buttons on the grid, so the name built below has a button. With 3
  // levels open, a request for 5 gives Level_3, a request for 2 gives Level_2 and a request for 0
  // gives Level_3.
  const int open = std::min(Missionselectionpage::PlayableLevels(), menu::kMissionButtons);
  int level = requestedLevel > 0 ? requestedLevel : open;
  if (level > open) {
    if (lockedLevelLogged != level)
      Debug::Log("autopilot: level " + std::to_string(level) + " is not open; playing level " + std::to_string(open));
    lockedLevelLogged = level;
    level = open;
  }
  return level >= 1 ? "Level_" + std::to_string(level) : std::string();
}

}  // namespace

std::string ReadyButton(const std::string& name) {
  Button* b = UiDriver::FindButton(name);
  // A running tween means the button is still popping in, so it counts as not ready even if it
  // could be clicked.
  if (!b || Tween::Count(b->GetGameObject()) > 0) return {};
  return UiDriver::CanClick(name) ? name : std::string();
}

bool MainMenuShown() {
  Menupage* menu = Menupage::Obj.Get();
  if (!menu || !Showing(menu) || IsShown(menu->Loadingset) || PagesMoving()) return false;
  const Component* over[] = {Modeselectionpage::Obj.Get(), Characterselection::mee.Get(), Upgradepage::Obj.Get(),
                             Missionselectionpage::Obj.Get(), Zoneselectionpage::Obj.Get(), Settingspage::Obj.Get(),
                             Vkt_RoomSelection::mee.Get()};
  if (std::any_of(std::begin(over), std::end(over), [](const Component* p) { return Showing(p); })) return false;
  // SoloBtn stands for all the page's buttons here; the others are not tested.
  return !ReadyButton("SoloBtn").empty();
}

void SetAutopilotLevel(int level) {
  requestedLevel = level;
  lockedLevelLogged = 0;
}

std::string NextMenuAutopilotClick() {
  Menupage* menu = Menupage::Obj.Get();
  if (!menu || IsShown(menu->Loadingset) || PagesMoving()) return {};
  // An empty string from the online road still ends the call, as it means wait. Only nullopt
  // passes control to the solo pages below.
  if (std::optional<std::string> online = OnlineMenuClick()) return *online;
  if (Showing(Settingspage::Obj.Get())) return IfReady("SettingsCloseBtn");
  // Popups are asked before the shop page. If that page is still active beneath, GunShop would
  // keep naming GrenadesBtn, as its flag is not yet set.
  if (Purchasegrenades* packs = GameObject::FindObjectOfType<Purchasegrenades>())
    if (std::optional<std::string> press = PackPopups(*packs)) return *press;
  if (Showing(Missionselectionpage::Obj.Get())) return IfReady(MissionGrid());
  if (Upgradepage* shop = Upgradepage::Obj.Get(); Showing(shop)) return IfReady(GunShop(*shop));
  if (Showing(Characterselection::mee.Get())) {
    const Characterselection& chars = *Characterselection::mee.Get();
    const std::string step = Carousel(Characterselection::Charindexvalue, chars.Charprices,
                                      Characterselection::IsCharacterOwned, "CharBuyBtn", "CharNextBtn", "CharPrevBtn");
    return IfReady(step.empty() ? "CharGunsBtn" : step);
  }
  if (Showing(Modeselectionpage::Obj.Get())) return IfReady("ModeSoloBtn");
  if (Showing(Zoneselectionpage::Obj.Get())) return IfReady("ZoneHomeBtn");
  // The main page comes last, so any page tested above wins when both are active.
  if (Showing(menu)) return IfReady("SoloBtn");
  return {};
}

}  // namespace scenes
