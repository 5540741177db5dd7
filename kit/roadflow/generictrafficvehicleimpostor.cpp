#include "kit/roadflow/generictrafficvehicleimpostor.h"

#include "kit/garage/carcontroller.h"
#include "kit/roadflow/basicfunctions.h"
#include "kit/roadflow/generictrafficvehicle.h"

namespace QVX::Roadflow {

void GenericTrafficVehicleImpostor::Awake() {
  parentGenericTrafficVehicle.Reset(BasicFunctions::GetParentTrafficGenericVehicle(&GetTransform()));
  // The real body is the impostor's sibling and is kept switched off until a swap.
  if (engine::Transform* parent = GetTransform().Parent())
    if (engine::Transform* real = parent->Find("Real"))
      carController.Reset(real->GetGameObject().GetComponentInChildren<QVX::Garage::CarController>(true));
}

void GenericTrafficVehicleImpostor::OnTriggerStay(engine::Collider& other) {
  if (GenericTrafficVehicle* car = parentGenericTrafficVehicle.Get())
    static_cast<engine::Component*>(car)->OnTriggerStay(other);
}

}  // namespace QVX::Roadflow
