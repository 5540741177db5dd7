/*
 * Builds the zone page, the grenade and launcher shop and the settings popup as object trees under
 * a canvas, and hands back the component that drives the page. A builder makes the root, adds the
 * component to it, stores in its fields the texts and objects it works with, and binds the buttons
 * to its methods. The pack shop also puts its two opening buttons on the gun shop's page, so that
 * page has to be built before it. Prices, pack sizes and the zone count come from the shared menu
 * values, not from this code.
 */
#include <string>

#include "menus/purchasegrenades.h"
#include "menus/settingspage.h"
#include "menus/upgradepage.h"
#include "menus/zoneselectionpage.h"
#include "scenes/common/uibuild.h"
#include "scenes/menu/menubuild.h"
#include "scenes/menu/menuvalues.h"

using namespace engine;

namespace scenes::menu {

namespace {

const Color kPageColour{0.1f, 0.1f, 0.16f, 1.0f};
const Color kDim{0.0f, 0.0f, 0.0f, 0.6f};
const Color kPanel{0.15f, 0.2f, 0.3f, 1.0f};

// A popup: a dimmed cover that stops pointers and a panel on it.
GameObject* MakePopup(const std::string& name, Transform* parent, GameObject** panel) {
  // The cover is the panel's parent, so switching the returned object off hides both. The panel
  // goes out through the pointer because callers place their texts and buttons on it, not on the
  // cover.
  GameObject* cover = ui::MakeStretch(name, parent);
  ui::MakeImage(*cover, kDim, true);
  *panel = ui::MakeRect(name + "Panel", &cover->GetTransform(), {800, 460});
  ui::MakeImage(**panel, kPanel, true);
  return cover;
}

// What BuildPackShop needs back from a popup: it stores these three in shop fields that are named
// differently for grenades and launchers.
struct PackPopup {
  GameObject* popup;
  Text* cash;
  Text* stock;
};

// Both popups have the same layout, so the shop's buy and close methods come in as member
// pointers. The kind is the title and also part of the object names: "Grenades" gives
// BuyGrenades_0, BuyGrenades_1 and so on.
PackPopup MakePackPopup(const std::string& kind, Transform* parent, const std::vector<PackValues>& packs,
                        Purchasegrenades* shop, void (Purchasegrenades::*buy)(int),
                        void (Purchasegrenades::*close)()) {
  GameObject* panel = nullptr;
  GameObject* popup = MakePopup(kind + "Popup", parent, &panel);
  Transform* t = &panel->GetTransform();
  ui::MakeText(kind + "Title", t, kind, {600, 70}, {0, 180});
  Text* cash = ui::MakeText(kind + "CashText", t, "0", {240, 50}, {-200, 120});
  Text* stock = ui::MakeText(kind + "StockText", t, "0", {240, 50}, {200, 120});
  for (size_t i = 0; i < packs.size(); ++i) {
    const std::string label = std::to_string(packs[i].size) + " for " + std::to_string(packs[i].price);
    // Packs stand 250 apart from the left: -250, 0, 250. A fourth would land at 500, beyond the
    // panel's edge at 400, so a longer list needs another layout.
    const float x = -250.0f + 250.0f * static_cast<float>(i);
    // The button passes the pack's index, not its price or size. The shop's price and size lists
    // must therefore keep the order of the packs given here.
    Bind(ui::MakeButton("Buy" + kind + "_" + std::to_string(i), t, label, {220, 90}, {x, 0}), shop, buy,
         static_cast<int>(i));
  }
  Bind(ui::MakeButton(kind + "CloseBtn", t, "X", {70, 70}, {360, 190}), shop, close);
  return {popup, cash, stock};
}

}  // namespace

Zoneselectionpage* BuildZonePage(Transform* canvas) {
  GameObject* page = MakePage("Zoneselectionpage", canvas, kPageColour);
  auto* zones = page->AddComponent<Zoneselectionpage>();
  zones->Setanim = AddPageAnimator(*page);
  Transform* t = &page->GetTransform();
  // The page gets the text itself to write the cash into; the "0" is a placeholder.
  zones->Availablecash = ui::MakeText("ZoneCashText", t, "0", {240, 60}, {300, 300});
  // Zones are counted from 1 in the object name, the label and the bound argument alike. The
  // position takes z - 1, so zone 1 is at -300, zone 2 at 0 and zone 3 at 300.
  for (int z = 1; z <= kZones; ++z)
    Bind(ui::MakeButton("Zone_" + std::to_string(z), t, "Zone " + std::to_string(z), {260, 120},
                        {-300.0f + 300.0f * static_cast<float>(z - 1), 0}),
         zones, &Zoneselectionpage::Zoneclicked, z);
  Bind(ui::MakeButton("ZoneGunsBtn", t, "Guns", {140, 70}, {-560, 300}), zones, &Zoneselectionpage::ShowUpgradepage);
  Bind(ui::MakeButton("ZoneHomeBtn", t, "Home", {140, 70}, {560, 300}), zones, &Zoneselectionpage::ShowMenunow);
  Bind(ui::MakeButton("ZoneModeBtn", t, "Mode", {140, 70}, {560, 210}), zones, &Zoneselectionpage::Showmodenow);
  return zones;
}

Purchasegrenades* BuildPackShop(Transform* canvas, Upgradepage& gunShop) {
  GameObject* root = ui::MakeStretch("Purchasegrenades", canvas);
  auto* shop = root->AddComponent<Purchasegrenades>();
  // Price and size are pushed together, so one index fits both lists: the index a buy button sends
  // finds the pack whose label the player read.
  for (const PackValues& p : kGrenadePacks) {
    shop->Grenadesprices.push_back(p.price);
    shop->Assigngrenades.push_back(p.size);
  }
  for (const PackValues& p : kLauncherPacks) {
    shop->Launcherprices.push_back(p.price);
    shop->AssignLauncher.push_back(p.size);
  }
  Transform* t = &root->GetTransform();
  PackPopup grenades = MakePackPopup("Grenades", t, kGrenadePacks, shop, &Purchasegrenades::Purchasegrenadesnow,
                                     &Purchasegrenades::CloseGreandepoupup);
  PackPopup launchers = MakePackPopup("Launchers", t, kLauncherPacks, shop, &Purchasegrenades::PurchaseLaunchersnow,
                                      &Purchasegrenades::CloseLauncherpoupup);
  shop->Granadepopup = grenades.popup;
  shop->Availabetext1 = grenades.cash;
  shop->Availablegrenadestext = grenades.stock;
  shop->Launcherpopup = launchers.popup;
  shop->Availabletext2 = launchers.cash;
  shop->Availablelaunchertext = launchers.stock;

  // The gun shop opens the popups.
  Transform* page = &gunShop.GetTransform();
  // These buttons are children of the gun shop's page, so they are shown and hidden with it, yet
  // they call the pack shop. The shop must live as long as that page.
  Bind(ui::MakeButton("GrenadesBtn", page, "Grenades", {180, 80}, {380, -260}), shop,
       &Purchasegrenades::OpenGreandepoupup);
  Bind(ui::MakeButton("LaunchersBtn", page, "Launcher", {180, 80}, {560, -260}), shop,
       &Purchasegrenades::OpenLauncherpoupup);
  return shop;
}

// The component and the animator sit on the cover, so they act on the whole popup, while the title
// and the buttons are placed on the panel.
Settingspage* BuildSettings(Transform* canvas) {
  GameObject* panel = nullptr;
  GameObject* popup = MakePopup("Settingspage", canvas, &panel);
  auto* settings = popup->AddComponent<Settingspage>();
  settings->Setanim = AddPageAnimator(*popup);
  Transform* t = &panel->GetTransform();
  ui::MakeText("SettingsTitle", t, "Settings", {600, 70}, {0, 180});
  // The two buttons lie on the same spot and would cover each other if both were active. The page
  // therefore gets both objects, which lets it switch between them.
  Button* on = ui::MakeButton("SoundonBtn", t, "Sound on", {260, 90}, {0, 0});
  Button* off = ui::MakeButton("SoundoffBtn", t, "Sound off", {260, 90}, {0, 0});
  settings->Soundon = &on->GetGameObject();
  settings->Soundoff = &off->GetGameObject();
  Bind(on, settings, &Settingspage::Soundonfunc);
  Bind(off, settings, &Settingspage::Soundofffunc);
  Bind(ui::MakeButton("SettingsCloseBtn", t, "X", {70, 70}, {360, 190}), settings, &Settingspage::SettingsDown);
  return settings;
}

}  // namespace scenes::menu
