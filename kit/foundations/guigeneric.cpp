/*
 * Clamps a fading and ties the object's active state to it, with a countdown choosing the
 * direction.
 */
#include "kit/foundations/guigeneric.h"

namespace QVX::Basics {

void GuiGeneric::SetFading(float value) {
  if (value >= maxFading) value = maxFading;
  if (value <= minFading) value = minFading;
  fading = value;
  if (debug) engine::Debug::Log("fading: " + std::to_string(fading));
}

void GuiGeneric::ManualEnabledUpdate(float a) {
  SetFadingByState(manualEnabledCounter > 0.0f, a);
  GetGameObject().SetActive(fading > 0.0f);
  // Lowered after its test, and free to run below zero.
  manualEnabledCounter -= engine::Time::DeltaTime();
}

}  // namespace QVX::Basics
