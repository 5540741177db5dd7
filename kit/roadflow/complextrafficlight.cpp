/*
 * Sets up a traffic light with an orange phase and picks its green-state colour.
 */
#include "kit/roadflow/complextrafficlight.h"

#include "kit/roadflow/genericobject.h"

namespace QVX::Roadflow {

void ComplexTrafficLight::AwakeExtended() {
  GetGameObject().AddComponent<GenericObject>();  // the traffic handler switches it by distance
  TakeLookParts(actualRenderer, TimeText);
}

void ComplexTrafficLight::DoOnGreen() {
  // With 10 s of green, orange is held to 9 s, leaving one second green.
  timeInOrange = engine::Mathf::Clamp(timeInOrange, 0.0f, timeInGreen - 1.0f);
  Tint(actualRenderer.Get(), timeInOrange >= actualStateTime ? kOrange : kGreen);
}

}  // namespace QVX::Roadflow
