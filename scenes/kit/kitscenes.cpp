#include "scenes/kit/kitscenes.h"

#include "kit/foundations/kitsceneregistry.h"
#include "scenes/kit/kittestscene.h"

namespace scenes {

void RegisterKitScenes() { QVX::Basics::KitSceneRegistry::Register(0, "KitTestScene", BuildKitTestScene); }

}  // namespace scenes
