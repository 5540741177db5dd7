/*
 * Prepares the killer spheres at start, after the base class's own StartExtended.
 * MakeKillerSpheres fills the list, and the lambda gives a sphere both killer components with the
 * same damage, 25.
 */
#include "kit/crowdsim_roadflow/generictrafficvehicleandpedskillerthrower.h"

#include "kit/crowdsim/genericindividualkiller.h"
#include "kit/foundations/killerspheres.h"
#include "kit/roadflow/generictrafficvehiclekiller.h"

namespace QVX::Crowdsim_Roadflow {

void GenericTrafficVehicleAndPedsKillerThrower::StartExtended() {
  QVX::Roadflow::GenericObject::StartExtended();
  objetctsToThrowList = QVX::Basics::MakeKillerSpheres(SPHERES, MASS, [](engine::GameObject& sphere) {
    sphere.AddComponent<QVX::Roadflow::GenericTrafficVehicleKiller>()->damage = DAMAGE;
    sphere.AddComponent<QVX::Crowdsim::GenericIndividualKiller>()->damage = DAMAGE;
  });
}

}  // namespace QVX::Crowdsim_Roadflow
