#include "kit/crowdsim_roadflow/generictrafficvehicleandpedskillerthrower.h"

#include "kit/crowdsim/genericindividualkiller.h"
#include "kit/roadflow/generictrafficvehiclekiller.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/primitive.h"

namespace QVX::Crowdsim_Roadflow {

void GenericTrafficVehicleAndPedsKillerThrower::StartExtended() {
  QVX::Roadflow::GenericObject::StartExtended();
  for (int n = 0; n < SPHERES; ++n) {
    engine::GameObject* sphere = engine::Primitive::Create(engine::PrimitiveType::Sphere);
    sphere->AddComponent<engine::Rigidbody>()->SetMass(MASS);
    sphere->AddComponent<QVX::Roadflow::GenericTrafficVehicleKiller>()->damage = DAMAGE;
    sphere->AddComponent<QVX::Crowdsim::GenericIndividualKiller>()->damage = DAMAGE;
    sphere->SetActive(false);
    objetctsToThrowList.emplace_back(sphere);
  }
}

}  // namespace QVX::Crowdsim_Roadflow
