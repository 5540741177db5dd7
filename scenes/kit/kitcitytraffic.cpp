#include "scenes/kit/kitcitytraffic.h"

#include <memory>
#include <vector>

#include "kit/foundations/basicfunctions.h"
#include "kit/roadflow/basicdefines.h"
#include "kit/roadflow/complextrafficlight.h"
#include "kit/roadflow/complextrafficlightsgroup.h"
#include "kit/roadflow/complextrafficlightszone.h"
#include "kit/roadflow/trafficvehiclepath.h"
#include "kit/roadflow/trafficvehiclepathpoint.h"
#include "kit/streetlife/trafficvehiclehandlerextended.h"
#include "platform/core/core.h"
#include "platform/physics/boxcollider.h"
#include "platform/render/material.h"
#include "platform/render/meshfilter.h"
#include "platform/render/meshrenderer.h"
#include "platform/render/primitive.h"
#include "platform/ui/textmesh.h"
#include "scenes/kit/kitcitytemplates.h"

namespace scenes {

using engine::GameObject;
using engine::Vector3;
using QVX::Roadflow::TrafficVehiclePath;
using QVX::Roadflow::TrafficVehiclePathPoint;

namespace {

constexpr float kCornerCut = 2.5f;          // the loop rounds each corner this far from it
const Vector3 kPointTrigger{3.0f, 2.6f, 1.0f};  // across the lane, up, along it
// The point triggers float clear of the road: a trigger touching the ground would be a
// standing pair for the physics, and every pair adds to what each body added or removed
// anywhere costs, far from the camera too.
constexpr float kPointTriggerLift = 0.2f;
const Vector3 kLightTrigger{3.0f, 3.0f, 1.0f};
constexpr float kStopBeforeCrossing = 1.5f;  // the light's trigger ends this far before the crossing

void BuildPath(const KitCitySize& size, int i, int j) {
  GameObject* object = GameObject::Create(KitCityTrafficPathName(i, j));
  object->GetTransform().SetPosition(KitCityBlockCentre(size, i, j));
  auto* path = object->AddComponent<TrafficVehiclePath>();
  path->pathVehicledensity = size.slotsPerLoop;
  path->closedPath = true;
  // Evenly spaced samples: the same speed on the sides and round the corners.
  path->useStepSplinePoints = true;
  path->CarsSpeedMultiplier = KitCityCarsSpeed;
  for (int t = 1; t <= size.carTemplates; ++t) path->TrafficVehiclePrefabList.push_back({KitCityCarTemplate(t)});
  const std::vector<Vector3> at =
      KitCityBlockLoop(size, i, j, KitCityLaneOffset(size), size.trafficPointsPerSide, kCornerCut);
  const int n = static_cast<int>(at.size());
  std::vector<TrafficVehiclePathPoint*> points;
  for (int k = 0; k < n; ++k) {
    GameObject* p = GameObject::Create(QVX::Roadflow::BasicDefines::NORMAL_VEHICLE_PATH_POINT_PREFIX +
                                           QVX::Basics::BasicFunctions::GetStringNormalizedCounterForMiles(k + 1),
                                       &object->GetTransform());
    const Vector3 next = at[static_cast<size_t>((k + 1) % n)];
    p->GetTransform().SetPositionAndRotation(at[static_cast<size_t>(k)] + Vector3(0.0f, kPointTriggerLift + kPointTrigger.y * 0.5f, 0.0f),
                                             engine::Quat::LookRotation(next - at[static_cast<size_t>(k)]));
    auto* box = p->AddComponent<engine::BoxCollider>();
    box->SetSize(kPointTrigger);
    box->SetIsTrigger(true);
    auto* point = p->AddComponent<TrafficVehiclePathPoint>();
    point->index = k;
    points.push_back(point);
  }
  for (int k = 0; k < n; ++k) {
    points[static_cast<size_t>(k)]->LinkedNormalPathPoint.Reset(points[static_cast<size_t>((k + 1) % n)]);
    points[static_cast<size_t>(k)]->LinkedNormalPathPointReverse.Reset(points[static_cast<size_t>((k + n - 1) % n)]);
  }
}

// A light on the lane of the loop around block (i, j) where its `side` (0 north running
// east, 1 east running south, 2 south running west, 3 west running north) meets the crossing.
void BuildLight(const KitCitySize& size, int i, int j, int side, engine::Transform* group,
                const std::shared_ptr<engine::Material>& look) {
  static const Vector3 kAlong[4] = {{1, 0, 0}, {0, 0, -1}, {-1, 0, 0}, {0, 0, 1}};
  static const Vector3 kOut[4] = {{0, 0, 1}, {1, 0, 0}, {0, 0, -1}, {-1, 0, 0}};
  const float half = size.blockSize * 0.5f;
  const Vector3 along = kAlong[side];
  const Vector3 lane = KitCityBlockCentre(size, i, j) + kOut[side] * (half + KitCityLaneOffset(size)) +
                       along * (half - kStopBeforeCrossing - kLightTrigger.z * 0.5f);
  GameObject* light = GameObject::Create(
      "ComplexTrafficLight_" + std::to_string(i) + "_" + std::to_string(j) + "_" + std::to_string(side), group);
  light->GetTransform().SetPositionAndRotation(lane + Vector3(0.0f, kLightTrigger.y * 0.5f, 0.0f),
                                               engine::Quat::LookRotation(along));
  auto* trigger = light->AddComponent<engine::BoxCollider>();
  trigger->SetSize(kLightTrigger);
  trigger->SetIsTrigger(true);
  light->AddComponent<engine::MeshFilter>()->SetSharedMesh(engine::Primitive::SharedMesh(engine::PrimitiveType::Cube));
  light->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(look);
  GameObject* text = GameObject::Create("TimeText", &light->GetTransform());
  text->GetTransform().SetLocalPosition({0.0f, 3.0f, 0.0f});
  text->AddComponent<engine::TextMesh>();
  light->AddComponent<QVX::Roadflow::ComplexTrafficLight>();
}

// The crossing of road lines (ci, cj) between four blocks: the loop of each block passes
// one of its corners there, two of them along x and two along z.
void BuildCrossing(const KitCitySize& size, int ci, int cj, const std::shared_ptr<engine::Material>& look) {
  GameObject* zoneObject = GameObject::Create("ComplexTrafficLightsZone_" + std::to_string(ci) + "_" + std::to_string(cj));
  zoneObject->GetTransform().SetPosition(KitCityCrossing(size, ci, cj));
  GameObject* alongX = GameObject::Create("ComplexTrafficLightsGroup_X", &zoneObject->GetTransform());
  GameObject* alongZ = GameObject::Create("ComplexTrafficLightsGroup_Z", &zoneObject->GetTransform());
  // South-west block: north side running east; north-east block: south side running west.
  BuildLight(size, ci - 1, cj - 1, 0, &alongX->GetTransform(), look);
  BuildLight(size, ci, cj, 2, &alongX->GetTransform(), look);
  // South-east block: west side running north; north-west block: east side running south.
  BuildLight(size, ci, cj - 1, 3, &alongZ->GetTransform(), look);
  BuildLight(size, ci - 1, cj, 1, &alongZ->GetTransform(), look);
  alongX->AddComponent<QVX::Roadflow::ComplexTrafficLightsGroup>();
  alongZ->AddComponent<QVX::Roadflow::ComplexTrafficLightsGroup>()->inversed = true;
  auto* zone = zoneObject->AddComponent<QVX::Roadflow::ComplexTrafficLightsZone>();
  zone->synchronizationTime = KitCityLightsCycle;
  zone->timeInOrange = KitCityLightsOrange;
}

}  // namespace

std::string KitCityTrafficPathName(int i, int j) {
  return QVX::Roadflow::BasicDefines::TRAFFIC_PATH_PREFIX + std::to_string(i) + "_" + std::to_string(j);
}

void BuildKitCityTraffic(const KitCitySize& size) {
  GameObject* handlerObject = GameObject::Create(QVX::Roadflow::BasicDefines::TRAFFIC_VEHICLES_HANDLER_NAME);
  // The extended handler makes every traffic car enterable.
  auto* handler = handlerObject->AddComponent<QVX::Streetlife::TrafficVehicleHandlerExtended>();
  handler->maxPool = size.carsPerTemplate;
  // Every car is a runner: one that is hit goes on under its car controller.
  handler->probabilityToGetRunnerCars = 100.0f;
  handler->carsWorkingDistance = size.carsWorkingDistance;
  for (int i = 0; i < size.blocksX; ++i)
    for (int j = 0; j < size.blocksZ; ++j) BuildPath(size, i, j);
  if (!size.lights) return;
  auto look = std::make_shared<engine::Material>("CityTrafficLight");
  for (int ci = 1; ci < size.blocksX; ++ci)
    for (int cj = 1; cj < size.blocksZ; ++cj) BuildCrossing(size, ci, cj, look);
}

}  // namespace scenes
