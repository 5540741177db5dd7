/*
 * Draws a separate whole number for each direct child, so siblings switch on or off independently.
 */
#include "kit/foundations/childrandomactivation.h"

namespace QVX::Generic {

void ChildRandomActivation::Awake() {
  for (engine::Transform* child : GetTransform().Children())
    child->GetGameObject().SetActive(activationProbability >= static_cast<float>(engine::Random::RangeInt(0, 100)));
}

}  // namespace QVX::Generic
