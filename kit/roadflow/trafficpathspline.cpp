/*
 * Drives a path's traffic as slots that travel along a curve and borrow cars from the path's pool.
 * Create turns the path points into the curve and, on the first call, spreads the slots over it;
 * UpdateSpline then steps them. MoveSlot borrows or returns a car by its distance to the camera
 * and advances the slot, and PlaceCar sets the car on the ground. The per-slot lists run in
 * parallel, so one index means the same slot in all of them. Slots whose stopped car is switched
 * off are left asleep until the camera has moved far enough or the car wakes them.
 */
#include "kit/roadflow/trafficpathspline.h"

#include <algorithm>
#include <cmath>

#include "kit/foundations/basicdefines.h"
#include "kit/foundations/basicfunctions.h"
#include "kit/foundations/wearethemaincamera.h"
#include "kit/roadflow/basicfunctions.h"
#include "kit/roadflow/generictrafficvehicle.h"
#include "kit/roadflow/trafficpathroad.h"
#include "kit/roadflow/trafficvehiclehandler.h"
#include "kit/roadflow/trafficvehiclepath.h"
#include "kit/roadflow/trafficvehiclepathpoint.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/primitive.h"
#include "platform/render/renderer.h"

namespace QVX::Roadflow {

using engine::Vector3;
using engine::Vec3::Distance;

namespace {
// How far a car sits below its marker while no ground height is known for the slot.
constexpr float kRideBelowMarker = 1.5f;
// Marks a slot without a ground height. It is compared exactly, so it must be stored unchanged;
// its negative is the starting bound when PlaceCar looks for the highest hit.
const float kNoGroundYet = QVX::Basics::BasicDefines::TOO_FAR_POSITION.y;
constexpr const char* kDebugContainer = "_DEBUG";

// The top-level "_DEBUG" container. The last path's answer is kept while it still is
// that container: a search walks every object of the scene, and a city has a path
// per street.
engine::GameObject* DebugContainer() {
  static engine::Handle<engine::GameObject> found;
  engine::GameObject* o = found.Get();
  if (!o || o->IsDestroying() || o->GetTransform().Parent() || o->Name() != kDebugContainer) {
    o = QVX::Basics::BasicFunctions::CreateContainerIfNotExists(kDebugContainer);
    found.Reset(o);
  }
  return o;
}
}  // namespace

bool TrafficPathSpline::Create(bool firstTime, TrafficVehiclePath* path, float density, const PointList& points,
                               const std::string& /*zone*/) {
  linkedPath.Reset(path);
  // A rebuild keeps the spline object and its capacity. Precision 0.5 gives 50 samples for 40
  // points, because at least 100 points are counted, and 150 samples for 300 points.
  if (firstTime || !movementSpline) {
    const float capacity = (path ? path->splinePrecission : 1.0f) * static_cast<float>(std::max<size_t>(100, points.size()));
    // At least two samples per segment, so a tiny precision still gives a curve.
    movementSpline = std::make_unique<QVX::Generic::GenericSplineFunction>(std::max(2, static_cast<int>(std::floor(capacity))));
  }
  movementSpline->Clear();

  const std::vector<TrafficVehiclePathPoint*> chain = BuildChain(points);
  std::vector<Vector3> positions;
  positions.reserve(chain.size());
  for (TrafficVehiclePathPoint* p : chain) positions.push_back(p->GetTransform().Position());
  const bool closed = !path || path->closedPath;

  if (!path || !path->useStepSplinePoints) {
    // With this value a car of top speed 20 runs at 0.025 * 50 * 20 = 25 at full throttle, both
    // speed multipliers being 1.
    splineExtraSpeed = 0.025f;
    AddKeyPoints(positions, closed);
  } else {
    // Must come before SampleRoute, which reads the cached length and positions. The length test
    // also keeps an empty chain out of it.
    route.CachePositionsAndDistances(positions);
    const std::vector<Vector3> samples = route.Length > 0.0f ? SampleRoute(positions, closed) : std::vector<Vector3>{};
    if (path->showDebugStepPoints) ShowStepPoints(samples, "_STEP_POINTS", engine::Color{0, 1, 0, 1});
    AddKeyPoints(samples, closed);
    // Measures the sampled line, with the closing leg if there is one. The factor comes to twice
    // the samples per unit of length: 100 samples over 400 units give 0.5.
    float s = 0.0f;
    for (size_t j = 0; j + 1 < samples.size(); ++j) s += Distance(samples[j], samples[j + 1]);
    if (closed && samples.size() > 1) s += Distance(samples.back(), samples.front());
    // A route of no length gives slots that stand still rather than a division by zero.
    splineExtraSpeed = s > 0.0f ? 400.0f / s * static_cast<float>(samples.size()) / 200.0f : 0.0f;
  }

  // CreateSlots appends to the lists, so a rebuild passes false and the existing slots carry on
  // along the new curve.
  if (firstTime) CreateSlots(density);
  // Forced steps take every slot's distance as zero, so slots get cars and place them even without
  // a camera. Ordinary steps later hand back those that are out of range.
  for (int n = 0; n < 20; ++n) UpdateSpline(true);
  return true;
}

// Orders the points by their forward links, not by the list. The start is the entry with the
// widest gap between its own reverse-linked point and that of the next entry, the last entry being
// paired with the first.
std::vector<TrafficVehiclePathPoint*> TrafficPathSpline::BuildChain(const PointList& points) {
  const std::string pathName = linkedPath ? linkedPath->GetGameObject().Name() : GetGameObject().Name();
  int start = -1;
  float best = -1.0f;
  const int count = static_cast<int>(points.size());
  for (int k = 0; k < count; ++k) {
    TrafficVehiclePathPoint* point = points[static_cast<size_t>(k)].Get();
    if (!point) {
      engine::Debug::Log("NULL trafficVehiclePathPointList " + std::to_string(k));
      continue;
    }
    const int m = k + 1 < count ? k + 1 : 0;
    TrafficVehiclePathPoint* next = points[static_cast<size_t>(m)].Get();
    TrafficVehiclePathPoint* a = point->LinkedNormalPathPointReverse.Get();
    TrafficVehiclePathPoint* b = next ? next->LinkedNormalPathPointReverse.Get() : nullptr;
    float gap = 0.0f;
    if (!a || !b)
      engine::Debug::Log(pathName + " has some problem with the LinkedNormalPathPointReverse " + (k < count - 1 ? "A" : "B") +
                         " for " + std::to_string(k));
    else
      gap = Distance(a->GetTransform().Position(), b->GetTransform().Position());
    // Gaps of 12, 30 and 0 start at index 1, and the first of equal gaps wins. A broken link
    // counts as 0, which still beats the initial -1, so the chain is empty only when the list
    // holds no live point.
    if (gap > best) {
      best = gap;
      start = k;
    }
  }
  std::vector<TrafficVehiclePathPoint*> chain;
  if (start < 0) return chain;
  TrafficVehiclePathPoint* first = points[static_cast<size_t>(start)].Get();
  // Points that no forward link reaches from the start are left out of the chain.
  for (TrafficVehiclePathPoint* p = first; p;) {
    chain.push_back(p);
    TrafficVehiclePathPoint* next = p->LinkedNormalPathPoint.Get();
    if (!next) {
      engine::Debug::Log(pathName + " has some problem with the LinkedNormalPathPoint A for " + p->GetGameObject().Name());
      break;
    }
    // A loop that never comes back to the start ends at its first repeated point.
    if (next == first || std::find(chain.begin(), chain.end(), next) != chain.end()) break;
    p = next;
  }
  return chain;
}

// Samples the cached route at equal steps. It expects a chain that is not empty and is the one the
// route was cached from, since the last point decides where an open route ends.
std::vector<Vector3> TrafficPathSpline::SampleRoute(const std::vector<Vector3>& chain, bool closed) {
  std::vector<Vector3> kept;
  const int steps = std::max(1, linkedPath ? linkedPath->subStepPointsNumber : 40);
  // A route of 400 units in 40 steps gives a step of 10, with samples taken at 1, 11, 21 and so
  // on.
  const float step = route.Length / static_cast<float>(steps);
  const Vector3 last = chain.back();
  Vector3 previous = chain.front();
  bool reachedEnd = false;
  for (int n = 0; n < steps; ++n) {
    const float f = step * static_cast<float>(n);
    if (!(f < route.Length)) break;
    const Vector3 q = GetRoutePosition(f + 1.0f);
    // The flag stays set: once an open route comes within 2 units of its last point, no later
    // sample is taken, even if the route leads away again.
    if (!closed && (reachedEnd || Distance(q, last) < 2.0f || Distance(previous, last) < 2.0f)) reachedEnd = true;
    previous = q;
    if (reachedEnd) continue;
    // Compares with all kept samples, not just the latest, so a route that crosses itself doesn't
    // get two keys in nearly the same place.
    const bool near = std::any_of(kept.begin(), kept.end(), [&](const Vector3& k) { return Distance(k, q) < 0.25f; });
    if (!near) kept.push_back(q);
  }
  return kept;
}

void TrafficPathSpline::ShowStepPoints(const std::vector<Vector3>& samples, const std::string& topContainer,
                                       const engine::Color& colour) {
  // Both kinds of debug points share this list, so showing one kind removes the markers of the
  // other.
  for (const auto& h : stepPointsList)
    if (engine::GameObject* o = h.Get()) engine::Destroy(o);
  stepPointsList.clear();
  engine::GameObject* top = QVX::Basics::BasicFunctions::CreateContainerIfNotExists(topContainer);
  engine::GameObject* container =
      BasicFunctions::CreateChildContainerIfNotExists(&top->GetTransform(), GetGameObject().Name() + "_StepSpline");
  auto material = std::make_shared<engine::Material>("StepPoint");
  material->SetColor(colour);
  for (size_t n = 0; n < samples.size(); ++n) {
    engine::GameObject* cylinder = engine::Primitive::Create(engine::PrimitiveType::Cylinder, &container->GetTransform());
    cylinder->SetName("StepPoint_" + std::to_string(n));
    cylinder->GetTransform().SetPosition(samples[n]);
    if (auto* r = cylinder->GetComponent<engine::Renderer>()) r->SetSharedMaterial(material);
    stepPointsList.emplace_back(cylinder);
  }
}

// Places samples 4 units apart along each leg, starting afresh at each point, and includes the leg
// from the last point to the first whatever the path's closed setting.
std::vector<Vector3> TrafficPathSpline::CreateDistanceBasedStepPoints(const PointList& points) {
  std::vector<Vector3> samples;
  std::vector<Vector3> positions;
  for (const auto& h : points)
    if (TrafficVehiclePathPoint* p = h.Get()) positions.push_back(p->GetTransform().Position());
  for (size_t k = 0; k < positions.size(); ++k) {
    const Vector3 a = positions[k];
    const Vector3 b = positions[(k + 1) % positions.size()];
    const float d = Distance(a, b);
    const Vector3 direction = engine::Vec3::Normalize(b - a);
    // A leg of 10 units gives two samples, at 4 and 8; one of 8 units ends on the next point
    // itself; one under 4 gives none.
    const int count = static_cast<int>(std::floor(d * 0.25f));
    for (int s = 1; s <= count; ++s) samples.push_back(a + direction * (4.0f * static_cast<float>(s)));
  }
  if (linkedPath && linkedPath->showDebugStepPoints)
    ShowStepPoints(samples, "_DISTANCE_STEP_POINTS", engine::Color{0, 0, 1, 1});
  return samples;
}

// A closed curve repeats its first key at the end, so three keys become four points, while an open
// one keeps three. Only the final AddPoint passes true, after the other keys are in.
void TrafficPathSpline::AddKeyPoints(const std::vector<Vector3>& keys, bool closed) {
  if (keys.empty()) return;
  if (closed) {
    for (const Vector3& k : keys) movementSpline->AddPoint(k, false);
    movementSpline->AddPoint(keys.front(), true);
  } else {
    for (size_t j = 0; j + 1 < keys.size(); ++j) movementSpline->AddPoint(keys[j], false);
    movementSpline->AddPoint(keys.back(), true);
  }
}

// Each pass must append one entry to every per-slot list, since the stepping code indexes them all
// with the same number. A new per-slot list needs its entry here too.
void TrafficPathSpline::CreateSlots(float density) {
  engine::GameObject* debug = DebugContainer();
  const std::string pathName = linkedPath ? linkedPath->GetGameObject().Name() : GetGameObject().Name();
  engine::GameObject* container = BasicFunctions::CreateChildContainerIfNotExists(&debug->GetTransform(), pathName + "_debug");
  const float total = static_cast<float>(movementSpline->TotalLength());
  auto black = std::make_shared<engine::Material>("SlotMarker");
  black->SetColor(engine::Color::Black());
  for (int i = 0; static_cast<float>(i) < density; ++i) {
    // A curve of 100 with density 4 puts slots at 0, 25, 50 and 75. A density of 2.5 makes three
    // slots 40 apart, and zero makes none, so the division isn't reached.
    const float length = total / density * static_cast<float>(i);
    const Vector3 p = movementSpline->GetPoint(length);
    engine::GameObject* cube = engine::Primitive::Create(engine::PrimitiveType::Cube, &container->GetTransform());
    cube->SetName(pathName + "_pathVehicledensity_" + std::to_string(i + 1));
    cube->GetTransform().SetLocalScale(Vector3(1.0f, 1.0f, 2.0f));
    cube->GetTransform().SetPosition(p);
    if (auto* r = cube->GetComponent<engine::Renderer>()) {
      r->SetSharedMaterial(black);
      // Only the renderer follows the debug switch; the cube itself is needed, as its transform
      // holds the slot's position and heading.
      r->SetEnabled(debugEnabled);
    }
    positionListTransform.emplace_back(cube);
    positionListLastTerrainNormal.push_back(Vector3(0.0f, 0.0f, 1.0f));
    positionListLastY.push_back(kNoGroundYet);
    lengthList.push_back(length);
    speedList.push_back(0.0f);
    speedListMultiplier.push_back(0.0f);
    updateTimerList.push_back(0.0f);
    rayCastingTimerList.push_back(0.0f);
    firstTImeHereCounterList.push_back(1.0f);
    positionList.push_back(p);
    linkedGenericTrafficVehicleList.emplace_back(nullptr);
    slotAsleep.push_back(0);
  }
}

// The handler is checked here because MoveSlot, Sleep and the placing methods use it without a
// test.
void TrafficPathSpline::UpdateSpline(bool force) {
  if (!TrafficVehicleHandler::Singleton || !movementSpline) return;
  engine::Camera* camera = QVX::Basics::WeAreTheMainCamera::RealCamera();
  if (!force && !camera) return;
  const Vector3 viewer = camera ? camera->GetTransform().Position() : Vector3(0.0f);
  // Sleeping slots aren't measured one by one; they wake together once the viewer is sleepMargin_
  // or more from the reference point.
  if (sleepers_ > 0 && !force && Distance(viewer, sleepViewer_) >= sleepMargin_) WakeAll();
  for (size_t slot = 0; slot < lengthList.size(); ++slot)
    if (force || !slotAsleep[slot]) MoveSlot(slot, force, viewer);
}

// A sleeping slot stands still, so it can't pass the working distance before the viewer has moved
// by the margin left. It is reached only for an awake slot in an ordinary step, so no slot is
// counted twice.
void TrafficPathSpline::Sleep(size_t i, float d, const Vector3& viewer) {
  const float margin = static_cast<float>(TrafficVehicleHandler::Singleton->WorkingDistance()) - d;
  if (margin <= 0.0f) return;  // a car out of its path, held beyond the distance
  // With a working distance of 250, a first sleeper at 200 sets a margin of 50. If the viewer then
  // moves 10 and a slot at 230 falls asleep, its margin of 20 less those 10 lowers the shared one
  // to 10.
  if (sleepers_ == 0) {
    sleepViewer_ = viewer;
    sleepMargin_ = margin;
  } else {
    // The viewer stays within `margin` of where it is now while it stays within this of
    // the reference point.
    sleepMargin_ = std::min(sleepMargin_, margin - Distance(viewer, sleepViewer_));
  }
  slotAsleep[i] = 1;
  ++sleepers_;
}

// One reference point and margin serve all sleepers, so they end together, and the next slot to
// sleep sets a fresh pair.
void TrafficPathSpline::WakeAll() {
  std::fill(slotAsleep.begin(), slotAsleep.end(), 0);
  sleepers_ = 0;
}

// The shared margin isn't widened for the remaining sleepers, which can only wake them sooner than
// needed. Nothing happens for a car that no sleeping slot holds.
void TrafficPathSpline::WakeSlotOf(const GenericTrafficVehicle* car) {
  for (size_t i = 0; i < slotAsleep.size(); ++i)
    if (slotAsleep[i] && linkedGenericTrafficVehicleList[i].Get() == car) {
      slotAsleep[i] = 0;
      --sleepers_;
    }
}

void TrafficPathSpline::MoveSlot(size_t i, bool force, const Vector3& viewer) {
  TrafficVehicleHandler& handler = *TrafficVehicleHandler::Singleton;
  TrafficVehiclePath* path = linkedPath.Get();
  engine::GameObject* marker = positionListTransform[i].Get();
  // The marker carries the position that cars are placed by, so a slot that has lost it stops for
  // good.
  if (!marker) return;
  const float dt = engine::Time::DeltaTime();
  const float d = force ? 0.0f : Distance(viewer, positionList[i]);

  GenericTrafficVehicle* car = linkedGenericTrafficVehicleList[i].Get();
  if (d < static_cast<float>(handler.WorkingDistance()) && !car && path) {
    // An empty pool gives nothing; the slot asks again next step.
    if ((car = path->GetFreeGenericTrafficVehiclePool(force))) {
      // Onto its slot before it joins the world: switched on where the pool keeps them,
      // it would pair with every car switched on there since the last physics step.
      car->GetTransform().SetPosition(RidePosition(i));
      car->GetGameObject().SetActive(true);
      // Keeps the car reserved for this slot when distance management switches it off; the pool
      // would otherwise lend it to another slot.
      car->canBeEnabled = true;
      car->linkedTrafficVehiclePath.Reset(path);
      linkedGenericTrafficVehicleList[i].Reset(car);
    }
  } else if (d >= static_cast<float>(handler.WorkingDistance()) && car && !car->outofPathVehicle) {
    // Inactive with canBeEnabled false is what the pool takes as free, so both must be set before
    // the slot lets go of the car.
    car->GetGameObject().SetActive(false);
    car->canBeEnabled = false;
    linkedGenericTrafficVehicleList[i].Reset();
    car = nullptr;
  }
  // A slot without a car doesn't advance; it waits where its last car left it.
  if (!car) return;
  if (!force && !car->GetSplineMovementAllowed()) {
    // Switched off, it cannot move or be seen until it is switched on again.
    if (!car->GetGameObject().ActiveInHierarchy()) Sleep(i, d, viewer);
    return;
  }

  // A reference into the list, so the throttle carries over from step to step; the clamp below
  // keeps it from 0 to 1.
  float& multiplier = speedListMultiplier[i];
  if (car->canotBeMovedBySplineCounter <= 0.0f) {
    // An acceleration of 1 takes the car from standstill to full speed in one second.
    multiplier += car->impostorAceleration * dt;
  } else {
    // The wait counter is running, so the car yields. A deceleration of 4 stops it from full speed
    // in a quarter of a second, while something nearer than the brake distance stops it within one
    // step of 0.1 ms or longer. With nothing detected the gap counts as huge and the gentle brake
    // applies.
    const engine::GameObject* thing = car->lastDetectedThing.Get();
    const float g = thing ? Distance(car->GetTransform().Position(), thing->GetTransform().Position()) : 999999.0f;
    const float brake =
        handler.useGlobalSuperBrake ? handler.globalMaxDistanceBeforeEnableSuperBrake : car->maxDistanceBeforeEnableSuperBrake;
    if (g < brake)
      multiplier += dt * -10000.0f;
    else
      multiplier -= car->impostorDeceleration * dt;
  }
  multiplier = engine::Mathf::Clamp(multiplier, 0.0f, 1.0f);

  const float speed = splineExtraSpeed * 50.0f * car->impostorMaxSpeed * multiplier * (path ? path->CarsSpeedMultiplier : 1.0f) *
                      handler.GlobalCarsSpeedMultiplier;
  speedList[i] = speed;
  car->actualImpostorSpeed = speed;
  // Despite the field's name, this is the throttle from 0 to 1, not a rate of change.
  car->actualImpostorAcceleration = multiplier;

  const float total = static_cast<float>(movementSpline->TotalLength());
  lengthList[i] += speed * dt;
  // Keeps the overshoot: on a curve of 100, a slot at 98 that moves 5 goes on at 3. On an open
  // path this carries the car from the end back to the start.
  if (lengthList[i] >= total) lengthList[i] -= total;

  const Vector3 p = movementSpline->GetPoint(lengthList[i]);
  positionList[i] = p;
  engine::Transform& mt = marker->GetTransform();
  // Must be read before the marker moves, since the heading is the way from its old place to the
  // new one. A slot that hasn't moved gives zero and keeps its last heading.
  const Vector3 direction = engine::Vec3::Normalize(p - mt.Position());
  mt.SetPosition(p);
  if (direction != Vector3(0.0f)) {
    mt.SetRotation(engine::Quat::LookRotation(direction));
    car->moveDirection = direction;
  }

  // The slot moves each step, but the car follows only when its timer runs out, which spares ray
  // casts and transform work. PlaceCar refills the timer before it is counted down here.
  if (updateTimerList[i] <= 0.0f || force) PlaceCar(i, *car, force, d, dt);
  updateTimerList[i] -= dt;
  rayCastingTimerList[i] -= dt;
  firstTImeHereCounterList[i] -= dt;
}

// Takes the marker's place on the map and the slot's last known ground height, which may come from
// an earlier car. MoveSlot also uses it for a new car, before PlaceCar has run.
Vector3 TrafficPathSpline::RidePosition(size_t i) const {
  const TrafficVehicleHandler& handler = *TrafficVehicleHandler::Singleton;
  const Vector3 marker = positionListTransform[i]->GetTransform().Position();
  const bool onGround = handler.setToTerrainPosition || handler.setToTerrainNormals;
  if (!onGround || positionListLastY[i] == kNoGroundYet) return marker - kRideBelowMarker * engine::Vec3::Up();
  return Vector3(marker.x, positionListLastY[i], marker.z);
}

void TrafficPathSpline::PlaceCar(size_t i, GenericTrafficVehicle& car, bool force, float d, float dt) {
  TrafficVehicleHandler& handler = *TrafficVehicleHandler::Singleton;
  TrafficVehiclePath* path = linkedPath.Get();
  engine::Transform& mt = positionListTransform[i]->GetTransform();
  engine::Transform& pathTransform = path ? path->GetTransform() : GetTransform();
  engine::Transform& ct = car.GetTransform();

  // The x interval is for near cars, y for far ones: with 50 percent and a car working distance of
  // 200, cars beyond 100 units get y.
  updateTimerList[i] = handler.timeRangeBetweenUpdates.x;
  // Far cars are placed less often.
  if (d > handler.workingDistancePercetangeToApplyRange / 100.0f * car.GetWorkingDistance())
    updateTimerList[i] = handler.timeRangeBetweenUpdates.y;

  if (handler.setToTerrainPosition || handler.setToTerrainNormals) {
    // Between casts the car keeps the last height and normal found.
    if (rayCastingTimerList[i] <= 0.0f || force) {
      rayCastingTimerList[i] = handler.timeRangeBetweenRayCasting;
      // The ray starts at marker height, so surfaces above the marker aren't found.
      const Vector3 origin = mt.Position() - car.offsetToFaceNormals * pathTransform.Forward();
      const bool roadsOnly = path && path->useTrafficRoadComponent;
      float highest = -kNoGroundYet;
      const engine::RaycastHit* best = nullptr;
      // The hits must outlive the loop, because best points into this vector.
      const std::vector<engine::RaycastHit> hits = engine::Physics::RaycastAll(origin, Vector3(0.0f, -1.0f, 0.0f));
      for (const engine::RaycastHit& hit : hits) {
        engine::Collider* collider = hit.collider.Get();
        if (!collider) continue;
        engine::GameObject& surface = collider->GetGameObject();
        // Without the road filter anything but a traffic car counts as ground; a car's own body
        // would otherwise lift it onto its own roof.
        const bool accepted = roadsOnly ? surface.GetComponent<TrafficPathRoad>() != nullptr
                                        : surface.GetComponentInParent<GenericTrafficVehicle>(true) == nullptr;
        // The order of the hits doesn't matter: a road at height 3 over terrain at 0 gives 3.
        if (accepted && hit.point.y > highest) {
          highest = hit.point.y;
          best = &hit;
        }
      }
      // With no accepted hit the slot keeps its earlier height and normal.
      if (best) {
        if (handler.setToTerrainPosition) positionListLastY[i] = best->point.y;
        if (handler.setToTerrainNormals) positionListLastTerrainNormal[i] = best->normal;
      }
    }
    // Gives a slot with no ground height yet a value 1.5 below its marker; a later hit replaces it
    // when setToTerrainPosition is on.
    if (positionListLastY[i] == kNoGroundYet) positionListLastY[i] = mt.Position().y - kRideBelowMarker;
  }
  ct.SetPosition(RidePosition(i));

  if (handler.setToTerrainNormals) {
    const Vector3 normal = positionListLastTerrainNormal[i];
    // The forward direction along the surface. It is zero when the normal runs along the path's
    // right axis, and the car's present rotation then serves as the tilt.
    const Vector3 v = engine::Vec3::Cross(pathTransform.Right(), normal);
    // The tilt fades in from the path's rotation during the first second of game time: a quarter
    // of the way at 0.25 s, in full from 1 s on.
    const engine::Quaternion tilt =
        v != Vector3(0.0f) ? engine::Quat::Slerp(pathTransform.Rotation(), engine::Quat::LookRotation(v, normal),
                                                 std::min(1.0f, engine::Time::GameTime()))
                           : ct.Rotation();
    // The marker's heading turns the car about the tilted up axis, so it keeps to the slope. On
    // flat ground with an unrotated path the tilt is nothing and the heading alone remains.
    const engine::Quaternion target = tilt * engine::Quat::AngleAxis(mt.EulerAngles().y, engine::Vec3::Up());
    // Snaps while the slot's first second of movement lasts, so a car doesn't visibly swing into
    // line; after that it turns smoothly.
    if (force || firstTImeHereCounterList[i] > 0.0f)
      ct.SetRotation(target);
    else
      ct.SetRotation(engine::Quat::Slerp(ct.Rotation(), target, handler.normalFacingSpeed * dt));
  } else {
    // Without normals the car takes the marker's whole rotation, so it pitches with the curve
    // instead of the ground.
    ct.SetRotation(mt.Rotation());
  }
}

}  // namespace QVX::Roadflow
