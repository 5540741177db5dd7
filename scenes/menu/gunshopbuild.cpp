/*
 * Builds the gun shop in two halves: a 3D row of guns with a camera on a rig, and the canvas page
 * that shows prices and stats and moves between guns. The scene has to be built first, because the
 * page looks up its models by index. Both halves walk the same gun table and use the same spacing,
 * which keeps each camera stop in front of its gun.
 */
#include <string>

#include "menus/upgradepage.h"
#include "platform/render/camera.h"
#include "scenes/common/uibuild.h"
#include "scenes/menu/menubuild.h"
#include "scenes/menu/menuvalues.h"

using namespace engine;

namespace scenes::menu {

namespace {
const Color kPageColour{0.1f, 0.12f, 0.1f, 0.35f};  // the 3D gun scene shows through
const Color kArrowColour{0.9f, 0.9f, 0.9f, 1.0f};
const Color kBackgroundAnimColour{0.6f, 0.7f, 0.6f, 1.0f};
constexpr float kGunSpacing = 3.0f;                // guns stand in a row along x
const Vector3 kCameraOffset{0.0f, 1.0f, -4.0f};   // where the rig looks at a gun from
}  // namespace

GunScene BuildGunScene() {
  GameObject* root = GameObject::Create("UpgardeObj");
  GameObject* rig = GameObject::Create("GunCamRig", &root->GetTransform());
  // The same spot as the stop for gun 0, so the rig starts in front of the first gun.
  rig->GetTransform().SetLocalPosition(kCameraOffset);
  GameObject* camera = GameObject::Create("Upgradecam", &rig->GetTransform());
  camera->AddComponent<Camera>();
  GameObject* models = GameObject::Create("Allweapons", &root->GetTransform());
  for (size_t i = 0; i < kGuns.size(); ++i) {
    GameObject* gun = GameObject::Create("Gun_" + kGuns[i].name, &models->GetTransform());
    // Gun 2 stands at (6, 1, 0). The height of 1 equals the camera offset's y, which puts the gun
    // level with the rig.
    gun->GetTransform().SetLocalPosition({kGunSpacing * static_cast<float>(i), 1.0f, 0.0f});
    gun->SetActive(false);
  }
  // The camera and guns go inactive with the root; each gun is also off by itself, so activating
  // the root alone shows no gun.
  root->SetActive(false);
  return {root, camera, rig, models};
}

Upgradepage* BuildGunShop(Transform* canvas, const GunScene& scene) {
  GameObject* page = MakePage("Upgradepage", canvas, kPageColour);
  auto* shop = page->AddComponent<Upgradepage>();
  shop->Setanim = AddPageAnimator(*page);
  shop->Colorvalue = kBackgroundAnimColour;
  shop->Upgradecam = scene.camera;
  shop->Camparentobj = scene.rig;
  shop->Allweapons = scene.models;
  // The four lists are parallel: index i means the same gun in each, so they must be filled
  // together.
  for (size_t i = 0; i < kGuns.size(); ++i) {
    shop->Gunprices.push_back(kGuns[i].price);
    shop->UpgradeWeapons.push_back(kGuns[i].stats);
    // These are stops for the camera rig, not places of the guns: for gun 2, (6, 0, 0) plus the
    // offset gives (6, 1, -4), four units in front of it.
    shop->Gunspositions.push_back(Vector3{kGunSpacing * static_cast<float>(i), 0.0f, 0.0f} + kCameraOffset);
    // Relies on the models being created in table order, with at least as many children as the
    // table has guns.
    shop->Allguns.emplace_back(&scene.models->GetTransform().GetChild(static_cast<int>(i))->GetGameObject());
  }

  Transform* t = &page->GetTransform();
  ui::MakeText("GunTitle", t, "Gun shop", {800, 100}, {0, 280});
  shop->Availablecahtext = ui::MakeText("GunCashText", t, "0", {240, 60}, {500, 300});
  shop->_Pricetext = ui::MakeText("GunPriceText", t, "0", {240, 60}, {0, -170});
  shop->Assignpower = ui::MakeText("GunPowerText", t, "0", {200, 50}, {-450, -120});
  shop->Assigndamage = ui::MakeText("GunDamageText", t, "0", {200, 50}, {-450, -170});
  shop->Assignbullets = ui::MakeText("GunBulletsText", t, "0", {200, 50}, {-450, -220});
  Button* prev = ui::MakeButton("GunPrevBtn", t, "<", {120, 120}, {-500, 0});
  Button* next = ui::MakeButton("GunNextBtn", t, ">", {120, 120}, {500, 0});
  prev->GetComponent<Image>()->SetColor(kArrowColour);
  next->GetComponent<Image>()->SetColor(kArrowColour);
  shop->Previousbutton = prev->GetComponent<Image>();
  shop->Nextbutton = next->GetComponent<Image>();
  Button* buy = ui::MakeButton("GunBuyBtn", t, "Buy", {300, 90}, {0, -260});
  // Lies exactly over the buy button at (0, -260); the page holds both objects, so that it can
  // show one at a time.
  Button* play = ui::MakeButton("GunPlayBtn", t, "Play", {300, 90}, {0, -260});
  shop->Buytbutton = &buy->GetGameObject();
  shop->Playbutton = &play->GetGameObject();
  Bind(prev, shop, &Upgradepage::Prevbuttonclicked);
  Bind(next, shop, &Upgradepage::Nextbuttonclicked);
  Bind(buy, shop, &Upgradepage::Purchasegunnow);
  Bind(play, shop, &Upgradepage::Playbuttonclicked);
  Bind(ui::MakeButton("GunBackBtn", t, "Back", {140, 70}, {-560, 300}), shop, &Upgradepage::Backbuttonclicked);
  Bind(ui::MakeButton("GunModeBtn", t, "Mode", {140, 70}, {-560, 210}), shop, &Upgradepage::ShowModeselectionpage);
  return shop;
}

}  // namespace scenes::menu
