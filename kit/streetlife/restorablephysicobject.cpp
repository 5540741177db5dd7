/*
 * Records a prop's starting pose, releases its body when a vehicle touches it and puts it back on
 * request. Start must come first, since it stores the pose and the body that the other two methods
 * use. A collision queues the prop in the handler's list, and the handler's Update calls Restore.
 */
#include "kit/streetlife/restorablephysicobject.h"

#include "kit/foundations/basicfunctions.h"
#include "kit/streetlife/restorablephysicobjectshandler.h"
#include "platform/physics/collider.h"
#include "platform/physics/collision.h"
#include "platform/physics/rigidbody.h"

namespace QVX::Streetlife {

void RestorablePhysicObject::Start() {
  engine::Transform& t = GetTransform();
  basePosition = t.Position();
  baseRotation = t.Rotation();
  engine::Rigidbody* body = GetComponent<engine::Rigidbody>();
  if (!body) {
    body = GetGameObject().AddComponent<engine::Rigidbody>();
    body->SetMass(ADDED_BODY_MASS);
  }
  // The prop is held by constraints, not by being kinematic, so lifting the constraints is enough
  // to let it fly.
  body->SetIsKinematic(false);
  body->SetConstraints(engine::RigidbodyConstraints::FreezeAll);
  actualRigidbody.Reset(body);
}

void RestorablePhysicObject::OnCollisionEnter(const engine::Collision& col) {
  engine::Rigidbody* body = actualRigidbody.Get();
  engine::Collider* other = col.collider.Get();
  if (!body || !other) return;
  if (!QVX::Basics::BasicFunctions::GetParentGenericVehicleController(&other->GetTransform())) return;
  body->SetIsKinematic(false);
  body->SetConstraints(engine::RigidbodyConstraints::None);
  RestorablePhysicObjectsHandler::toBeRestoredPhysicObjectsList().emplace_back(this);
}

void RestorablePhysicObject::Restore() {
  GetTransform().SetPositionAndRotation(basePosition, baseRotation);
  if (engine::Rigidbody* body = actualRigidbody.Get()) body->SetConstraints(engine::RigidbodyConstraints::FreezeAll);
}

}  // namespace QVX::Streetlife
