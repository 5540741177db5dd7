/*
 * Builds the character selection in two halves: a 3D scene with a camera and one model per price,
 * and the canvas page that drives it. The scene has to be built first, because the page takes its
 * camera, rig and models from the returned CharacterScene. Prices, model indices and the page's
 * character list all follow the same order.
 */
#include <string>

#include "menus/animcharacter.h"
#include "menus/characterselection.h"
#include "platform/animation/animator.h"
#include "platform/render/camera.h"
#include "scenes/common/uibuild.h"
#include "scenes/menu/menubuild.h"
#include "scenes/menu/menuvalues.h"

using namespace engine;

namespace scenes::menu {

namespace {
const Color kPageColour{0.12f, 0.1f, 0.14f, 0.35f};  // the 3D carousel shows through
const Color kArrowColour{0.9f, 0.9f, 0.9f, 1.0f};
const Vector3 kCharacterStage{0.0f, 0.0f, 0.0f};
}  // namespace

CharacterScene BuildCharacterScene() {
  GameObject* root = GameObject::Create("Characterobj");
  GameObject* rig = GameObject::Create("CharacterCamRig", &root->GetTransform());
  GameObject* camera = GameObject::Create("Charactercam", &rig->GetTransform());
  camera->AddComponent<Camera>();
  GameObject* models = GameObject::Create("Allcharacters", &root->GetTransform());
  models->GetTransform().SetLocalPosition(kCharacterStage);
  // The price table alone sets how many models there are: three prices give Character_0 to
  // Character_2 with pose indices 0 to 2.
  const int count = static_cast<int>(kCharacterPrices.size());
  // One controller, made for the full count, is shared by all the animators; each model differs
  // only by its index.
  const auto poses = CharacterPoseController(count);
  for (int i = 0; i < count; ++i) {
    GameObject* model = GameObject::Create("Character_" + std::to_string(i), &models->GetTransform());
    auto* anim = model->AddComponent<Animator>();
    anim->SetController(poses);
    auto* pose = model->AddComponent<AnimCharacter>();
    pose->animator = anim;
    pose->index = i;
    model->SetActive(false);
  }
  // Switching off the root takes the camera and all models out of the hierarchy together; the
  // models are also off individually, so activating the root alone shows none of them.
  root->SetActive(false);
  return {root, camera, rig, models};
}

Characterselection* BuildCharacterPage(Transform* canvas, const CharacterScene& scene) {
  GameObject* page = MakePage("Characterselection", canvas, kPageColour);
  auto* chars = page->AddComponent<Characterselection>();
  chars->Setanim = AddPageAnimator(*page);
  chars->Charprices = kCharacterPrices;
  chars->Charactercam = scene.camera;
  chars->Camparentobj = scene.rig;
  chars->Allcharacters = scene.models;
  chars->UpgardeObj = nullptr;  // set with the gun scene
  // Children come in creation order, so entry i here belongs to price i; an extra child under the
  // models object would shift or lengthen the list.
  for (Transform* model : scene.models->GetTransform().Children())
    chars->Characters.emplace_back(&model->GetGameObject());

  Transform* t = &page->GetTransform();
  ui::MakeText("CharTitle", t, "Choose your soldier", {800, 100}, {0, 280});
  chars->Availablecahtext = ui::MakeText("CharCashText", t, "0", {240, 60}, {500, 300});
  chars->_Pricetext = ui::MakeText("CharPriceText", t, "0", {240, 60}, {0, -170});
  Button* prev = ui::MakeButton("CharPrevBtn", t, "<", {120, 120}, {-500, 0});
  Button* next = ui::MakeButton("CharNextBtn", t, ">", {120, 120}, {500, 0});
  prev->GetComponent<Image>()->SetColor(kArrowColour);
  next->GetComponent<Image>()->SetColor(kArrowColour);
  chars->Previousbutton = prev->GetComponent<Image>();
  chars->Nextbutton = next->GetComponent<Image>();
  Button* buy = ui::MakeButton("CharBuyBtn", t, "Buy", {300, 90}, {0, -260});
  // Shares its place at (0, -260) with the buy button; the page holds both objects, so that one
  // can be shown without the other.
  Button* guns = ui::MakeButton("CharGunsBtn", t, "Next: guns", {300, 90}, {0, -260});
  chars->Buytbutton = &buy->GetGameObject();
  chars->Gunselectionpage = &guns->GetGameObject();
  Button* back = ui::MakeButton("CharBackBtn", t, "Back", {140, 70}, {-560, 300});
  Bind(prev, chars, &Characterselection::Prevbuttonclicked);
  Bind(next, chars, &Characterselection::Nextbuttonclicked);
  Bind(buy, chars, &Characterselection::PurchaseCharnow);
  Bind(guns, chars, &Characterselection::Gotoupgrade);
  Bind(back, chars, &Characterselection::ShowMenunow);
  return chars;
}

}  // namespace scenes::menu
