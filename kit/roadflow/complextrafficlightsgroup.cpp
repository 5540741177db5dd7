/*
 * Gathers the lights below it on waking, switched-off ones included, and copies its timings into
 * them in Start. The copy waits until then because a zone above may overwrite the group's timings
 * in its Awake.
 */
#include "kit/roadflow/complextrafficlightsgroup.h"

#include "kit/roadflow/complextrafficlight.h"

namespace QVX::Roadflow {

void ComplexTrafficLightsGroup::Awake() {
  for (ComplexTrafficLight* light : GetGameObject().GetComponentsInChildren<ComplexTrafficLight>(true))
    ComplexTrafficLightList.emplace_back(light);
}

void ComplexTrafficLightsGroup::Start() {
  if (!firstTime) return;
  firstTime = false;
  for (const auto& h : ComplexTrafficLightList) {
    ComplexTrafficLight* light = h.Get();
    if (!light) continue;
    light->inversed = inversed;
    light->timeInOrange = timeInOrange;
    light->timeInGreen = timeInGreen;
    light->timeInRed = timeInRed;
    light->SetInitialState();
  }
}

}  // namespace QVX::Roadflow
