#include "kit/roadflow/simpletrafficlight.h"

#include "kit/roadflow/trafficlightparts.h"

namespace QVX::Roadflow {

void SimpleTrafficLight::AwakeExtended() { TakeTrafficLightParts(GetGameObject(), actualRenderer, TimeText); }

}  // namespace QVX::Roadflow
