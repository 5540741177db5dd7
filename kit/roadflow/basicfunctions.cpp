/*
 * Finds the traffic component that a transform belongs to, and finds or makes named child
 * containers. The three lookups differ only in the component type they pass to one template, which
 * answers null for a null transform.
 */
#include "kit/roadflow/basicfunctions.h"

#include "kit/roadflow/generictrafficvehicle.h"
#include "kit/roadflow/trafficvehiclepath.h"
#include "kit/roadflow/trafficvehiclepathpoint.h"

namespace QVX::Roadflow {

namespace {
// Self first, then each parent, inactive ones too.
template <class T>
T* FindUpward(engine::Transform* t) {
  return t ? t->GetGameObject().GetComponentInParent<T>(true) : nullptr;
}
}  // namespace

GenericTrafficVehicle* BasicFunctions::GetParentTrafficGenericVehicle(engine::Transform* t) {
  return FindUpward<GenericTrafficVehicle>(t);
}

TrafficVehiclePathPoint* BasicFunctions::GetParentTrafficVehiclePathPoint(engine::Transform* t) {
  return FindUpward<TrafficVehiclePathPoint>(t);
}

TrafficVehiclePath* BasicFunctions::GetParentTrafficVehiclePath(engine::Transform* t) {
  return FindUpward<TrafficVehiclePath>(t);
}

// A child that is being destroyed is passed over, since anything put into it would go too. Without
// a parent nothing is searched, so each call makes a new object.
engine::GameObject* BasicFunctions::CreateChildContainerIfNotExists(engine::Transform* parent, const std::string& name) {
  if (parent)
    for (engine::Transform* child : parent->Children())
      if (!child->GetGameObject().IsDestroying() && child->Name() == name) return &child->GetGameObject();
  return engine::GameObject::Create(name, parent);
}

}  // namespace QVX::Roadflow
