// "Login_scene": the first scene after the loader. A boot that ends here (a first online
// visit left its name unfinished) asks for the name on the connection manager's own
// entry, as the menu builds it, and offers a way on to the menu.
#include "multiplayer/loginpage.h"
#include "multiplayer/photonmanager.h"
#include "scenes/common/uibuild.h"
#include "scenes/game/scenebuilders.h"
#include "scenes/menu/menubuild.h"

using namespace engine;

namespace scenes {

namespace {
constexpr int kLoginSorting = 60;  // over the name entry and the loading overlay
}  // namespace

void BuildLoginScene() {
  GameObject* root = GameObject::Create("LoginRoot");
  BuildCommonLoading();
  menu::BuildConnectionManager();
  auto* page = root->AddComponent<LoginPage>();
  Canvas* canvas = ui::MakeCanvas("LoginCanvas", kLoginSorting, &root->GetTransform());
  Button* toMenu = ui::MakeButton("ToMenuBtn", &canvas->GetTransform(), "Menu", {300, 100}, {0, -260});
  menu::Bind(toMenu, page, &LoginPage::GoToMenu);
  page->ToMenu = &toMenu->GetGameObject();
  toMenu->GetGameObject().SetActive(false);
}

}  // namespace scenes
