/*
 * Fits out the objects in the traffic handler's window in a single pass on the first update. Cars
 * gain the components they lack, while the runner chance goes to whatever object has a
 * ManageableVehicle, car or not.
 */
#include "kit/streetlife/trafficvehiclehandlerextended.h"

#include "kit/combat/props/decalandparticletype.h"
#include "kit/roadflow/cartrafficvehicle.h"
#include "kit/sandlot/manageablevehicleextended.h"

namespace QVX::Streetlife {

using QVX::Armory::DecalAndParticleType;

void TrafficVehicleHandlerExtended::UpdateExtended() {
  if (!weHaveToAddComponents) return;
  // Vehicles that join the window later are not covered. Setting the flag again repeats the pass
  // without doubling components, because both additions first check for an existing one.
  weHaveToAddComponents = false;
  QVX::Generic::WorkingStateWindow& objects = GenericObjects();
  for (int i = 0; i < objects.Count(); ++i) {
    QVX::Generic::GenericObjectBase* object = objects.At(i);
    if (!object) continue;
    engine::GameObject& o = object->GetGameObject();
    const bool car = o.GetComponent<QVX::Roadflow::CarTrafficVehicle>() != nullptr;
    if (car && !o.GetComponent<QVX::Sandlot::ManageableVehicleExtended>())
      o.AddComponent<QVX::Sandlot::ManageableVehicleExtended>()->isATrafficVehicle = true;
    if (auto* vehicle = o.GetComponent<QVX::Fieldkit::ManageableVehicle>())
      vehicle->probabilityToBeARunner = probabilityToGetRunnerCars;
    if (car && !o.GetComponent<DecalAndParticleType>()) {
      auto* surface = o.AddComponent<DecalAndParticleType>();
      surface->decalType = DecalAndParticleType::DecalType::noDecal;
      surface->particleType = DecalAndParticleType::ParticleType::metal;
    }
  }
}

}  // namespace QVX::Streetlife
