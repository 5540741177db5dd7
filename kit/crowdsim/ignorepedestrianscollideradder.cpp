/*
 * Passes its own transform to the marking helper on start, unless doIt is off.
 */
#include "kit/crowdsim/ignorepedestrianscollideradder.h"

#include "kit/crowdsim/basicfunctions.h"

namespace QVX::Crowdsim {

void IgnorePedestriansColliderAdder::Start() {
  if (doIt) BasicFunctions::AddToChildsIgnoreCollisionsWith(&GetTransform());
}

}  // namespace QVX::Crowdsim
