#pragma once
// The trigger around a vehicle (its parent carries the ManageableVehicle) that tells the
// vehicle handler the hero stands at it. Once after every enabling it also keeps the
// hero's body from bumping into the detector's own box.
#include "platform/core/core.h"

namespace engine {
class Collider;
}

namespace QVX::Fieldkit {

class VehicleDetector : public engine::Behaviour {
 public:
  bool disableCollisionsWithMainCharacter = true;

  void OnEnable() override { disableCollisionsWithMainCharacter = true; }
  void Update() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;
};

}  // namespace QVX::Fieldkit
