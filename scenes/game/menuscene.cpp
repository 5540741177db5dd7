// "Menu": the main menu page and the loading bar into the combat scene. The pages that
// follow it come later.
#include "combat/loadinganim.h"
#include "menus/menupage.h"
#include "scenes/game/scenebuilders.h"
#include "scenes/game/uibuild.h"

using namespace engine;

namespace scenes {

namespace {
constexpr int kMenuSorting = 0;
}

void BuildMenuScene() {
  Canvas* canvas = ui::MakeCanvas("MenuCanvas", kMenuSorting);
  GameObject* page = ui::MakeStretch("Menupage", &canvas->GetTransform());
  page->AddComponent<Menupage>();

  GameObject* loading = ui::MakeStretch("Loadinganim", &canvas->GetTransform());
  ui::MakeImage(*loading, {0, 0, 0, 1}, true);
  auto* bar = loading->AddComponent<Loadinganim>();
  GameObject* barObject = ui::MakeRect("ProgressBar", &loading->GetTransform(), {900, 24}, {0, -310});
  Image* fill = ui::MakeImage(*barObject, {0.9f, 0.6f, 0.1f, 1}, false);
  fill->SetType(ImageType::Filled);
  bar->_ProgressBarSlider = fill;
  bar->_Loadingnumbertext = ui::MakeText("LoadingNumber", &loading->GetTransform(), "0", {200, 60}, {0, -260});
  loading->SetActive(false);

  BuildCommonLoading();
}

}  // namespace scenes
