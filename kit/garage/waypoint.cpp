/*
 * Sets the waypoint's visibility from its flags each frame and passes cars on to their
 * controllers.
 */
#include "kit/garage/waypoint.h"

#include "kit/garage/carcontroller.h"
#include "platform/render/meshrenderer.h"

namespace QVX::Garage {

void WayPoint::Update() {
  // showAnyway wins: it shows even a checkpoint that has hideAnyway set.
  if (auto* renderer = GetGameObject().GetComponent<engine::MeshRenderer>())
    renderer->SetEnabled(isACheckPoint && !hideAnyway ? true : showAnyway);
}

void WayPoint::CarPassed(engine::GameObject& car) {
  CarController* controller = car.GetComponent<CarController>();
  if (controller && controller->Enabled()) controller->ChangeWayPoint(*this);
}

}  // namespace QVX::Garage
