/*
 * Keeps a path point's weighted links and has the path rebuilt when the point moves. Awake records
 * the resting position and the link weights, and Start enters the point in the handler's register.
 * While enabled it watches its transform: a write wakes the frame update, which compares positions
 * and goes back to sleep once nothing is left to do.
 */
#include "kit/roadflow/trafficvehiclepathpoint.h"

#include "kit/foundations/pathpointlinks.h"
#include "kit/roadflow/trafficvehiclehandler.h"
#include "kit/roadflow/trafficvehiclepath.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/renderer.h"

namespace QVX::Roadflow {

void TrafficVehiclePathPoint::Awake() {
  basePosition = GetTransform().Position();
  totalProbability = QVX::Generic::FillPathPointLinks(LinkedTotalTrafficVehiclePathPointList, LinkedNormalPathPoint.Get(),
                                                      LinkedSpecialTrafficVehiclePathPointList);
  if (auto* renderer = GetGameObject().GetComponent<engine::Renderer>()) renderer->SetEnabled(false);
  // A body that is already there keeps its own settings; only one added here is made kinematic.
  if (!GetGameObject().GetComponent<engine::Rigidbody>())
    GetGameObject().AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
}

void TrafficVehiclePathPoint::Start() {
  if (TrafficVehicleHandler* handler = TrafficVehicleHandler::Singleton.Get())
    handler->TrafficVehiclePathPointList.emplace_back(this);
  else
    engine::Debug::Log("Warning: There is no TrafficVehicleHandler in the scene!");
}

void TrafficVehiclePathPoint::OnEnable() {
  GetTransform().AddWatcher(*this);
  WakeHook(engine::kHookUpdate);
}

void TrafficVehiclePathPoint::Update() {
  const engine::Vector3 position = GetTransform().Position();
  // A move during the grace time is not lost: basePosition stays old until the timer runs out, so
  // a point moved after 0.5 of its 2 seconds triggers one rebuild when they are over.
  if (position != basePosition && timeBeforeAllowChanges <= 0.0f) {
    basePosition = position;
    if (TrafficVehiclePath* path = linkedPath.Get()) path->CreatePathSpline(false);
  }
  timeBeforeAllowChanges -= engine::Time::DeltaTime();
  // A write later in a round it was told of would go unheard, so it sleeps only when
  // the next write tells it.
  if (timeBeforeAllowChanges <= 0.0f && position == basePosition && touchedRound_ != engine::Transform::WatchRound())
    SleepHook(engine::kHookUpdate);
}

void TrafficVehiclePathPoint::OnDisable() { GetTransform().RemoveWatcher(*this); }

void TrafficVehiclePathPoint::TransformTouched() {
  // Remembers the round of this write, so Update stays awake through it.
  touchedRound_ = engine::Transform::WatchRound();
  WakeHook(engine::kHookUpdate);
}

TrafficVehiclePathPoint* TrafficVehiclePathPoint::GetRandomPathPoint() {
  return GetRandomPathPoint([](int total) { return engine::Random::RangeInt(0, total); });
}

TrafficVehiclePathPoint* TrafficVehiclePathPoint::GetRandomPathPoint(const std::function<int(int)>& draw) {
  // Without links the draw is never called, so it need not cope with a total of 0.
  if (LinkedTotalTrafficVehiclePathPointList.empty()) return nullptr;
  return QVX::Generic::PickPathPointLink(LinkedTotalTrafficVehiclePathPointList, draw(totalProbability));
}

}  // namespace QVX::Roadflow
