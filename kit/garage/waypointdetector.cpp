/*
 * Links a trigger to the WayPoint on its parent object and reports cars that enter it.
 */
#include "kit/garage/waypointdetector.h"

#include "kit/garage/basicfunctions.h"
#include "kit/garage/carcontroller.h"
#include "kit/garage/waypoint.h"
#include "platform/physics/collider.h"

namespace QVX::Garage {

void WayPointDetector::Awake() {
  if (engine::Transform* parent = GetTransform().Parent()) wayPoint.Reset(parent->GetGameObject().GetComponent<WayPoint>());
}

void WayPointDetector::OnTriggerEnter(engine::Collider& other) {
  WayPoint* point = wayPoint.Get();
  // The car is looked up from the collider's transform, so a part of the car can set this off;
  // colliders without a car are ignored.
  CarController* car = BasicFunctions::GetParentCarController(&other.GetTransform());
  if (point && car) point->CarPassed(car->GetGameObject());
}

}  // namespace QVX::Garage
