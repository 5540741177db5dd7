// "2-GamePlay": the combat scene of both modes, with the loading overlay and toast line.
#include "scenes/game/scenebuilders.h"
#include "scenes/gameplay/gameplayscene.h"

namespace scenes {

void BuildGamePlayScene() {
  BuildGameplayScene();
  BuildCommonLoading();
}

}  // namespace scenes
