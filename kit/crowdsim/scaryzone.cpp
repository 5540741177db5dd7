/*
 * Gives the zone a GenericObject and moves it to the ignore-raycast layer.
 */
#include "kit/crowdsim/scaryzone.h"

#include "kit/crowdsim/genericobject.h"
#include "platform/core/layers.h"

namespace QVX::Crowdsim {

void ScaryZone::AwakeExtended() {
  auto* object = GetGameObject().AddComponent<GenericObject>();
  // Zero is passed on too; a negative value is not.
  if (workingDistance >= 0.0f) object->manualWorkingDistance = workingDistance;
  GetGameObject().SetLayer(engine::LayerMask::kIgnoreRaycast);
}

}  // namespace QVX::Crowdsim
