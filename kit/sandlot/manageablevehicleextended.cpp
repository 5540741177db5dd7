/*
 * Fits a vehicle at start with the detectors, colliders and helper components it lacks, on both
 * its real and its impostor object, and later passes exits and hits on to its traffic component.
 * Each addition is made only where the component is missing, so parts set up beforehand keep their
 * values.
 */
#include "kit/sandlot/manageablevehicleextended.h"

#include "kit/crowdsim/ignorepedestrianscollideradder.h"
#include "kit/fieldkit/manageablevehicleextendedspecialchild.h"
#include "kit/fieldkit/vehicledetector.h"
#include "kit/fieldkit/vehicleenemykiller.h"
#include "kit/roadflow/generictrafficvehicle.h"
#include "platform/physics/boxcollider.h"
#include "platform/physics/spherecollider.h"

namespace QVX::Sandlot {

using engine::GameObject;

namespace {

template <class T>
T* AddIfMissing(GameObject& o) {
  T* c = o.GetComponent<T>();
  return c ? c : o.AddComponent<T>();
}

// Null when the object is not set or has no "CarBody" child; the callers then skip that part of
// the setup.
GameObject* CarBodyOf(const engine::Handle<GameObject>& body) {
  engine::Transform* t = body ? body->GetTransform().Find("CarBody") : nullptr;
  return t ? &t->GetGameObject() : nullptr;
}

}  // namespace

void ManageableVehicleExtended::StartExtended() {
  // Stays null on a vehicle without a traffic component, and the two handlers below then do
  // nothing.
  actualTrafficVehicle.Reset(GetComponent<QVX::Roadflow::GenericTrafficVehicle>());
  // Both objects must be set before this runs, as they are dereferenced without a check.
  GameObject& real = *Real;
  GameObject& impostor = *Impostor;
  AddIfMissing<QVX::Crowdsim::IgnorePedestriansColliderAdder>(real);
  if (!impostor.GetComponent<engine::SphereCollider>()) {
    auto* near = impostor.AddComponent<engine::SphereCollider>();
    near->SetIsTrigger(true);
    near->SetRadius(DETECTOR_RADIUS);
  }
  AddIfMissing<QVX::Fieldkit::VehicleDetector>(impostor);
  if (GameObject* body = CarBodyOf(Impostor); body && !body->GetComponent<QVX::Fieldkit::ManageableVehicleExtendedSpecialChild>())
    body->AddComponent<QVX::Fieldkit::ManageableVehicleExtendedSpecialChild>()->actualManageableVehicleExtended.Reset(this);
  if (GameObject* body = CarBodyOf(Real); body && !body->GetComponent<QVX::Fieldkit::VehicleEnemyKiller>()) {
    body->AddComponent<QVX::Fieldkit::VehicleEnemyKiller>();
    // Without a box of its own the killer has nothing to take the size from: it gets none.
    if (auto* shape = body->GetComponent<engine::BoxCollider>()) {
      // Read before the second box is added, so the size comes from the body's own box. The new
      // box is a trigger and detects overlaps without blocking anything.
      const engine::Vector3 size = shape->Size() * KILLER_BOX_SCALE;
      auto* reach = body->AddComponent<engine::BoxCollider>();
      reach->SetIsTrigger(true);
      reach->SetSize(size);
    }
  }
}

void ManageableVehicleExtended::SetInsideVehicleExtended(bool inside, const std::string& /*zone*/) {
  // Only leaving the vehicle makes the traffic car real; entering changes nothing here.
  if (QVX::Roadflow::GenericTrafficVehicle* traffic = actualTrafficVehicle.Get(); traffic && !inside)
    traffic->MakeItReal("ManageableVehicleExtended -> ReceiveHit A");
}

void ManageableVehicleExtended::ReceiveHit(const engine::Vector3& /*origin*/, const engine::Vector3& /*direction*/,
                                           float /*damage*/, float /*speed*/, const std::string& zone) {
  // Any hit counts, whatever its damage or speed; the zone only goes into the text passed along.
  if (QVX::Roadflow::GenericTrafficVehicle* traffic = actualTrafficVehicle.Get())
    traffic->MakeItReal("ManageableVehicleExtended -> ReceiveHit in zone " + zone);
}

}  // namespace QVX::Sandlot
