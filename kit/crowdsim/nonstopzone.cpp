/*
 * Adds a GenericObject to the zone's own object as it wakes.
 */
#include "kit/crowdsim/nonstopzone.h"

#include "kit/crowdsim/genericobject.h"

namespace QVX::Crowdsim {

void NonStopZone::Awake() { GetGameObject().AddComponent<GenericObject>(); }

}  // namespace QVX::Crowdsim
