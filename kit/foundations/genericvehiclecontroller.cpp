/*
 * Prepares a vehicle for the follow camera when it wakes. It looks up the child to look at, then
 * builds a trigger sphere with an adapter behind the vehicle, unless a component search of its
 * children already finds an adapter. AwakeExtended runs last, so a derived controller's own set-up
 * comes after both steps.
 */
#include "kit/foundations/genericvehiclecontroller.h"

#include "kit/foundations/basicfunctions.h"
#include "kit/foundations/genericvehiclecamera.h"
#include "kit/foundations/thirdpersoncameraadapter.h"
#include "platform/physics/spherecollider.h"

namespace QVX::Generic {

using QVX::Basics::BasicFunctions;

void GenericVehicleController::Awake() {
  CameraFocusPoint.Reset(BasicFunctions::GetGameObjectInChildsByName(&GetTransform(), "CameraFocusPoint"));
  if (!CameraFocusPoint) engine::Debug::Log("WARNING -> CameraFocusPoint not defined");
  if (!GetGameObject().GetComponentInChildren<ThirdPersonCameraAdapter>(true)) {
    engine::Transform& t = GetTransform();
    engine::GameObject* holder = engine::GameObject::Create("CameraAdapter", &t);
    // For a vehicle at the origin with forward +z and up +y, the sphere's centre lands at (0, 2,
    // -3).
    holder->GetTransform().SetPosition(t.Position() - t.Forward() * 3.0f + t.Up() * 2.0f);
    auto* sphere = holder->AddComponent<engine::SphereCollider>();
    sphere->SetIsTrigger(true);
    sphere->SetRadius(1.0f);
    auto* adapter = holder->AddComponent<ThirdPersonCameraAdapter>();
    if (auto* camera = engine::GameObject::FindObjectOfType<GenericVehicleCamera>())
      adapter->cameraTransform.Reset(&camera->GetGameObject());
  }
  AwakeExtended();
}

engine::Transform& GenericVehicleController::GetCameraFocusPoint() const {
  engine::GameObject* focus = CameraFocusPoint.Get();
  return focus ? focus->GetTransform() : GetTransform();
}

}  // namespace QVX::Generic
