#pragma once
// The soldiers' scene-wide settings: what blocks their sight and their shots. Targets,
// guns and cover finders take its layer mask when they start; without a controller they
// keep their own.
#include "platform/core/core.h"
#include "platform/physics/physics.h"

namespace soldiers {

class ControllerScript : public engine::Behaviour {
 public:
  static inline engine::Handle<ControllerScript> Obj;

  int layerMask = engine::Physics::kDefaultRaycastLayers;

  void Awake() override;

  // The controller's mask, or `fallback` without a controller.
  static int LayerMaskOr(int fallback);
};

}  // namespace soldiers
