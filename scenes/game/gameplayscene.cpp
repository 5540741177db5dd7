// "2-GamePlay": the combat scene of both modes. Its content comes later.
#include "scenes/game/scenebuilders.h"

namespace scenes {

void BuildGamePlayScene() {
  engine::GameObject::Create("GamePlayRoot");
  BuildCommonLoading();
}

}  // namespace scenes
