// "Login_scene": the first scene after the loader. Its name entry comes later; for now
// it holds the overlay the switch to the menu shows.
#include "scenes/game/scenebuilders.h"

namespace scenes {

void BuildLoginScene() {
  engine::GameObject::Create("LoginRoot");
  BuildCommonLoading();
}

}  // namespace scenes
