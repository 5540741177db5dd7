/*
 * Turns a wheel while its traffic car may move along the road; a wheel without such a car above it
 * switches itself off.
 */
#include "kit/roadflow/cartrafficvehiclewheelsrotator.h"

#include "kit/roadflow/basicfunctions.h"
#include "kit/roadflow/generictrafficvehicle.h"

namespace QVX::Roadflow {

void CarTrafficVehicleWheelsRotator::Start() {
  car.Reset(BasicFunctions::GetParentTrafficGenericVehicle(&GetTransform()));
  if (!car) SetEnabled(false);
  startLocalRotation = GetTransform().LocalRotation();
}

void CarTrafficVehicleWheelsRotator::Update() {
  GenericTrafficVehicle* owner = car.Get();
  if (!owner || !owner->CanBeMovedBySpline() || !owner->GetSplineMovementAllowed()) return;
  rotationX += kDegreesPerSecond * engine::Time::DeltaTime();
  // Keeps the angle small: 350 plus 18 for a 0.02 s step gives 368, stored as 8.
  if (rotationX >= 360.0f) rotationX -= 360.0f;
  const engine::Vector3 direction = owner->moveDirection;
  const float y = forward && direction != engine::Vector3(0.0f) ? direction.y : 0.0f;
  // Starting from the stored rotation makes the angles absolute; otherwise each frame would add
  // the whole angle again.
  GetTransform().SetLocalRotation(startLocalRotation);
  GetTransform().Rotate(engine::Vector3(-rotationX, y, 0.0f));
}

}  // namespace QVX::Roadflow
