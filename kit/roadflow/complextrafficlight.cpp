#include "kit/roadflow/complextrafficlight.h"

#include "kit/roadflow/trafficlightparts.h"

namespace QVX::Roadflow {

void ComplexTrafficLight::AwakeExtended() { TakeTrafficLightParts(GetGameObject(), actualRenderer, TimeText); }

void ComplexTrafficLight::DoOnGreen() {
  timeInOrange = engine::Mathf::Clamp(timeInOrange, 0.0f, timeInGreen - 1.0f);
  Tint(actualRenderer.Get(), timeInOrange >= actualStateTime ? kOrange : kGreen);
}

}  // namespace QVX::Roadflow
