/*
 * Switches a traffic car between a light impostor and an optional real body, and decides when it
 * must wait. AwakeExtended finds the parts by child name and OnEnableExtended puts the car back
 * into its impostor look. Trigger contacts then either refill the waiting counter or call
 * MakeItReal, while GetSplineMovementAllowed tells whether the road may still slide the car.
 * Contacts also keep AITarget up to date, so the real body knows where to drive when it takes
 * over.
 */
#include "kit/roadflow/cartrafficvehicle.h"

#include "kit/foundations/basicfunctions.h"
#include "kit/foundations/genericobstaclebase.h"
#include "kit/foundations/qvxfirstpersoncontroller.h"
#include "kit/garage/basicfunctions.h"
#include "kit/garage/carcontroller.h"
#include "kit/roadflow/generictrafficlight.h"
#include "kit/roadflow/generictrafficvehicleimpostor.h"
#include "kit/roadflow/generictrafficvehicleimpostorcollisionhandler.h"
#include "kit/roadflow/nonstopzone.h"
#include "kit/roadflow/scaryzone.h"
#include "kit/roadflow/trafficvehiclehandler.h"
#include "kit/roadflow/trafficvehiclepath.h"
#include "kit/roadflow/trafficvehiclepathpoint.h"
#include "platform/physics/boxcollider.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"

namespace QVX::Roadflow {

using QVX::Basics::BasicFunctions;
using QVX::Garage::CarController;

namespace {
// Accepts a null parent, so a car without an impostor simply ends up without an impostor body too.
engine::GameObject* DirectChild(engine::GameObject* parent, std::string_view name) {
  engine::Transform* child = parent ? parent->GetTransform().Find(name) : nullptr;
  return child ? &child->GetGameObject() : nullptr;
}
}  // namespace

void CarTrafficVehicle::AwakeExtended() {
  if (engine::GameObject* real = DirectChild(&GetGameObject(), "Real")) {
    Real.Reset(real);
    real->SetActive(false);
    carController.Reset(real->GetComponentInChildren<CarController>(true));
    // The controller is switched off separately from its object, so activating the real body does
    // not start it driving until MakeItReal enables it.
    if (CarController* controller = carController.Get()) controller->SetEnabled(false);
  }
  Impostor.Reset(DirectChild(&GetGameObject(), "Impostor"));
  ImpostorCarBody.Reset(DirectChild(Impostor.Get(), "CarBody"));
  if (engine::GameObject* impostor = Impostor.Get()) {
    if (!impostor->GetComponent<GenericTrafficVehicleImpostor>())
      impostor->AddComponent<GenericTrafficVehicleImpostor>();
    for (engine::Transform* child : impostor->GetTransform().Children()) {
      engine::GameObject& part = child->GetGameObject();
      if (!part.GetComponent<GenericTrafficVehicleImpostorCollisionHandler>())
        part.AddComponent<GenericTrafficVehicleImpostorCollisionHandler>();
      engine::Rigidbody* body = part.GetComponent<engine::Rigidbody>();
      if (!body) body = part.AddComponent<engine::Rigidbody>();
      // Kinematic, so that physics does not push the parts away from the car that carries them.
      body->SetIsKinematic(true);
    }
  }
  BasicFunctions::SetIgnoreRaycastLayerForAllChildBoxCollidersInside(&GetTransform());
}

void CarTrafficVehicle::SetImpostorKinematicTrigger() {
  engine::GameObject* impostor = Impostor.Get();
  if (!impostor) return;
  if (auto* body = impostor->GetComponent<engine::Rigidbody>()) body->SetIsKinematic(true);
  if (auto* box = impostor->GetComponent<engine::BoxCollider>()) box->SetIsTrigger(true);
}

void CarTrafficVehicle::OnEnableExtended() {
  canotBeMovedBySplineCounter = 0.0f;
  engine::SetShown(Real, false);
  engine::SetShown(Impostor, true);
  SetImpostorKinematicTrigger();
  if (CarController* controller = carController.Get()) controller->SetEnabled(false);
}

// Runs on below zero without a floor, which is harmless because only its sign is tested.
void CarTrafficVehicle::UpdateExtended() { firstDetectionTime -= engine::Time::DeltaTime(); }

// Once MakeItReal hides the impostor this turns false as well, so the road stops sliding a car
// that its controller now drives.
bool CarTrafficVehicle::GetSplineMovementAllowed() {
  const engine::GameObject* impostor = Impostor.Get();
  // A car the handler switched off far from the camera is not moved either: its slot
  // waits, so the far cars cost nothing a step.
  return impostor && impostor->ActiveInHierarchy() && !forceImpostorStoppedIfExists;
}

bool CarTrafficVehicle::GetRealActive() const {
  const engine::GameObject* real = Real.Get();
  return real && real->ActiveSelf();
}

void CarTrafficVehicle::SetCannotBeMovedBySplineCounterByAngle(float angle) {
  // The two limits overlap, so a car waits whatever the angle; no crossing priority.
  TrafficVehicleHandler* handler = TrafficVehicleHandler::Singleton.Get();
  if (handler && handler->vehiclePriorityByAngle) {
    if (angle < 45.0f) canotBeMovedBySplineCounter = timeBeforeContinueInTheSpline;
    if (angle > -45.0f) canotBeMovedBySplineCounter = timeBeforeContinueInTheSpline;
  } else {
    canotBeMovedBySplineCounter = timeBeforeContinueInTheSpline;
  }
}

// The order of the tests matters: path points come first so that the target is updated even during
// the initial delay, and each later match ends the search, so a thing of several kinds is handled
// as the first one that fits.
void CarTrafficVehicle::OnTriggerStayExtended(engine::Collider& other) {
  engine::GameObject& thing = other.GetGameObject();

  if (auto* point = thing.GetComponent<TrafficVehiclePathPoint>())
    if (TrafficVehiclePathPoint* next = point->LinkedNormalPathPoint.Get()) AITarget.Reset(&next->GetGameObject());
  if (engine::GameObject* target = AITarget.Get()) {
    // The target is handed over even while the controller is off, so it is already set when the
    // body becomes real.
    if (CarController* controller = carController.Get(); controller && Real) controller->SetTarget(target);
    totalDistanceToNextTarget = GetDistanceToNextTarget();
  }

  if (firstDetectionTime > 0.0f) return;

  auto* otherCar = thing.GetComponent<CarTrafficVehicle>();
  auto* otherImpostor = thing.GetComponent<GenericTrafficVehicleImpostor>();
  // Two impostors without real bodies have no controllers to compare; their cars tell
  // them apart.
  const bool otherImpostorCar = otherImpostor && (otherImpostor->CarController() != carController.Get() ||
                                                  otherImpostor->parentGenericTrafficVehicle.Get() != this);
  if ((otherCar && otherCar != this) || otherImpostorCar) {
    // Only the car ahead is waited for: two cars that waited for each other would
    // stand there for ever once their triggers touched.
    if (engine::Vec3::Dot(GetTransform().Forward(), thing.GetTransform().Position() - GetTransform().Position()) < 0.0f)
      return;
    // The test above uses the position along the car's forward direction. With forward (0, 0, 1),
    // a car at offset (3, 0, -2) gives -2 and is ignored, while one at (3, 0, 2) gives 2 and is
    // waited for. Exactly alongside gives 0 and also waits.
    lastDetectedThing.Reset(&thing);
    SetCannotBeMovedBySplineCounterByAngle(
        BasicFunctions::GetAngleBetweenTwoVector(GetTransform().Forward(), thing.GetTransform().Forward()));
    return;
  }

  // The wait is refilled at every call while contact lasts, so its full length counts from the
  // last contact.
  if (thing.GetComponent<QVX::Generic::GenericObstacleBase>() ||
      thing.GetComponent<QVX::Characters::FirstPerson::QVXFirstPersonController>()) {
    lastDetectedThing.Reset(&thing);
    canotBeMovedBySplineCounter = timeBeforeContinueInTheSpline;
    return;
  }

  if (thing.GetComponent<CarController>()) {
    lastDetectedThing.Reset(&thing);
    MakeItReal("CarTrafficVehicle -> OnTriggerStayExtended B");
  } else if (auto* light = thing.GetComponent<GenericTrafficLight>()) {
    lastDetectedThing.Reset(&thing);
    // Refilled only while the light reports red; after that the remaining wait is left to run out.
    if (light->GetRed()) canotBeMovedBySplineCounter = timeBeforeContinueInTheSpline;
  } else if (thing.GetComponent<NonStopZone>() || thing.GetComponent<ScaryZone>()) {
    // Zones are only remembered as the last detected thing; they neither stop the car nor make it
    // real.
    lastDetectedThing.Reset(&thing);
  } else if (CarController* driven = QVX::Garage::BasicFunctions::GetParentCarController(&thing.GetTransform());
             driven && driven != carController.Get()) {
    lastDetectedThing.Reset(&thing);
    MakeItReal("CarTrafficVehicle -> OnTriggerStayExtended C");
  }
}

// With a real body allowed, the car changes bodies and is given a target. Otherwise it stays an
// impostor for which spline movement is refused and whose body is left to physics.
void CarTrafficVehicle::MakeItReal(const std::string& /*zone*/) {
  engine::GameObject* real = Real.Get();
  if (real && makeItRealAllowed) {
    real->SetActive(true);
    engine::SetShown(Impostor, false);
    CarController* controller = carController.Get();
    // The real body drives on under its controller, which stays off while an impostor.
    if (controller) controller->SetEnabled(true);
    // A target already gained from a path point is kept; the search is only for a car that has not
    // met one yet.
    if (!AITarget) {
      engine::Debug::Log("There is no AITarget, searching...");
      if (TrafficVehiclePath* path = linkedTrafficVehiclePath.Get()) {
        const engine::Vector3 from = GetTransform().Position();
        float best = 0.0f;
        for (const auto& handle : path->NormalTrafficVehiclePathPointList) {
          TrafficVehiclePathPoint* point = handle.Get();
          if (!point) continue;
          const float d = engine::Vec3::Distance(from, point->GetTransform().Position());
          // The first valid point is taken whatever its distance, because best starts at 0 and
          // would otherwise reject it. Distances of 8, 5 and 5 end with the third point.
          if (!AITarget || d <= best) {  // ties go to the later point
            best = d;
            AITarget.Reset(&point->GetGameObject());
            totalDistanceToNextTarget = d;
          }
        }
      }
    }
    engine::GameObject* target = AITarget.Get();
    if (!target) {
      engine::Debug::Log("No AITarget found");
      return;
    }
    if (controller) controller->SetTarget(target);
    return;
  }

  engine::SetShown(Real, false);
  // Hiding the real body is not enough to stop the car: the impostor is still active, so this flag
  // is what makes GetSplineMovementAllowed refuse.
  forceImpostorStoppedIfExists = true;
  SetImpostorKinematicTrigger();
  if (engine::GameObject* carBody = ImpostorCarBody.Get()) {
    if (auto* collider = carBody->GetComponent<engine::Collider>()) collider->SetIsTrigger(false);
    if (auto* body = carBody->GetComponent<engine::Rigidbody>()) {
      // Undoes the kinematic setting from AwakeExtended so that collisions can move the body, now
      // that its collider is solid.
      body->SetIsKinematic(false);
      body->SetMass(4.0f);
    }
  }
}

}  // namespace QVX::Roadflow
