/*
 * Times how long a car has been going the wrong way, judged by its distance to the controller's
 * current target. Update adds up frame time, and one frame the right way sets the counter back to
 * zero.
 */
#include "kit/garage/carstats.h"

#include "kit/garage/caraicontrol.h"
#include "kit/garage/carcontroller.h"

namespace QVX::Garage {

void CarStats::Awake() { carController.Reset(GetGameObject().GetComponent<CarController>()); }

float CarStats::DistanceToTarget() const {
  CarController* car = carController.Get();
  engine::GameObject* target = car ? car->GetActualTarget() : nullptr;
  return target ? engine::Vec3::Distance(car->GetTransform().Position(), target->GetTransform().Position()) : 0.0f;
}

bool CarStats::GetWrongWay() const { return DistanceToTarget() > lastDistanceToTargetSaved + kWrongWayMargin; }

void CarStats::Update() {
  CarController* car = carController.Get();
  if (!car) return;
  CarAIControl* ai = car->carAIControl.Get();
  // Cars under an enabled AI control are not timed; their counter keeps its value.
  if (ai && ai->Enabled()) return;
  wrongWayCounter = GetWrongWay() ? wrongWayCounter + engine::Time::DeltaTime() : 0.0f;
}

}  // namespace QVX::Garage
