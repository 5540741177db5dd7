#include "kit/roadflow/simpletrafficlight.h"

#include "kit/roadflow/genericobject.h"

namespace QVX::Roadflow {

void SimpleTrafficLight::AwakeExtended() {
  GetGameObject().AddComponent<GenericObject>();  // the traffic handler switches it by distance
  TakeLookParts(actualRenderer, TimeText);
}

}  // namespace QVX::Roadflow
