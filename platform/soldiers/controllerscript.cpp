/*
 * Publishes the scene's controller through the static Obj, so its mask is found only once Awake
 * has run.
 */
#include "platform/soldiers/controllerscript.h"

using namespace engine;

namespace soldiers {

void ControllerScript::Awake() {
  Obj = this;
  Debug::Log("Controll Script.....");
}

int ControllerScript::LayerMaskOr(int fallback) {
  const ControllerScript* controller = Obj.Get();
  return controller ? controller->layerMask : fallback;
}

}  // namespace soldiers
