/*
 * Overwrites the timings of the groups below it on waking, in time for each group's Start to pass
 * them on; inversed stays the group's own.
 */
#include "kit/roadflow/complextrafficlightszone.h"

#include "kit/roadflow/complextrafficlightsgroup.h"

namespace QVX::Roadflow {

void ComplexTrafficLightsZone::Awake() {
  for (ComplexTrafficLightsGroup* group : GetGameObject().GetComponentsInChildren<ComplexTrafficLightsGroup>(true)) {
    group->timeInGreen = synchronizationTime;
    group->timeInRed = synchronizationTime;
    group->timeInOrange = timeInOrange;
    TrafficLightsGroupList.emplace_back(group);
  }
}

}  // namespace QVX::Roadflow
