/*
 * Builds the circuit that cars follow. Start gathers the scene's waypoints, sorts them by index
 * and either keeps them or replaces them with copies spread along a spline, then links each to the
 * next and stores the direction between them. The linking has to come last, because it works on
 * the finished wayPointList, whichever way that was filled.
 */
#include "kit/garage/carmanager.h"

#include <algorithm>
#include <cmath>

#include "kit/foundations/basicfunctions.h"
#include "kit/foundations/genericsplinefunction.h"
#include "kit/garage/waypoint.h"
#include "kit/garage/waypointdetector.h"
#include "platform/physics/boxcollider.h"
#include "platform/physics/spherecollider.h"
#include "platform/render/material.h"
#include "platform/render/meshfilter.h"
#include "platform/render/meshrenderer.h"

namespace QVX::Garage {

using engine::GameObject;
using engine::Vector3;

// Set by Start, so the last CarManager to start is the one it points to.
engine::Handle<CarManager> CarManager::Singleton;

namespace {

constexpr int kSplineSteps = 101;  // samples per segment: a fifth of a segment lands on a sample
constexpr float kCopyAlpha = 0.25f;

// The trigger colliders of `from`, on `to`; solid ones stay behind.
void CopyTriggers(const GameObject& from, GameObject& to) {
  for (auto* box : from.GetComponents<engine::BoxCollider>()) {
    if (!box->IsTrigger()) continue;
    auto* copy = to.AddComponent<engine::BoxCollider>();
    copy->SetCenter(box->Center());
    copy->SetSize(box->Size());
    copy->SetIsTrigger(true);
  }
  for (auto* sphere : from.GetComponents<engine::SphereCollider>()) {
    if (!sphere->IsTrigger()) continue;
    auto* copy = to.AddComponent<engine::SphereCollider>();
    copy->SetCenter(sphere->Center());
    copy->SetRadius(sphere->Radius());
    copy->SetIsTrigger(true);
  }
}

// Copies nothing unless the source has both a mesh filter and a renderer, so a waypoint without a
// look yields a copy without one. The mesh is shared between them.
void CopyLook(const GameObject& from, GameObject& to) {
  auto* filter = from.GetComponent<engine::MeshFilter>();
  auto* renderer = from.GetComponent<engine::MeshRenderer>();
  if (!filter || !renderer) return;
  to.AddComponent<engine::MeshFilter>()->SetSharedMesh(filter->SharedMeshPointer());
  auto* look = to.AddComponent<engine::MeshRenderer>();
  if (const engine::Material* material = renderer->SharedMaterial()) {
    // The material is cloned before its alpha changes; writing to the shared one would fade
    // everything else that uses it.
    auto faded = std::make_shared<engine::Material>(*material);
    engine::Color c = faded->GetColor();
    c.a = kCopyAlpha;
    faded->SetColor(c);
    look->SetSharedMaterial(faded);
  }
}

// A copy of the first waypoint: its look, its triggers and its detectors.
WayPoint* CopyOf(const WayPoint& first, int k, const Vector3& position, engine::Transform* container) {
  const GameObject& source = first.GetGameObject();
  GameObject* copy = GameObject::Create("accurateWaypoint_" + std::to_string(k), container);
  copy->GetTransform().SetPosition(position);
  copy->GetTransform().SetRotation(source.GetTransform().Rotation());
  copy->GetTransform().SetLocalScale(source.GetTransform().LocalScale());
  auto* point = copy->AddComponent<WayPoint>();
  point->index = k;
  point->isACheckPoint = k == 0;
  point->hideAnyway = first.hideAnyway;
  point->showAnyway = first.showAnyway;
  CopyLook(source, *copy);
  CopyTriggers(source, *copy);
  for (const engine::Transform* child : source.GetTransform().Children()) {
    const GameObject& part = child->GetGameObject();
    // Direct children only, and only their triggers and detectors: the twins get no mesh.
    GameObject* twin = GameObject::Create(part.Name(), &copy->GetTransform());
    twin->GetTransform().SetLocalPosition(child->LocalPosition());
    twin->GetTransform().SetLocalRotation(child->LocalRotation());
    twin->GetTransform().SetLocalScale(child->LocalScale());
    CopyTriggers(part, *twin);
    // A detector takes its WayPoint from its parent in Awake, so the copy must have its WayPoint
    // before this is added.
    if (part.GetComponent<WayPointDetector>()) twin->AddComponent<WayPointDetector>();
  }
  return point;
}

}  // namespace

void CarManager::Start() {
  Singleton.Reset(this);
  std::vector<WayPoint*> sorted = GameObject::FindObjectsOfType<WayPoint>();
  // Waypoints with equal indices keep the order in which they were found.
  std::stable_sort(sorted.begin(), sorted.end(), [](const WayPoint* a, const WayPoint* b) { return a->index < b->index; });
  // CreateAccurateWayPoints appends, so the list must start empty.
  wayPointList.clear();
  if (createAccurarateWaypoints && !sorted.empty())
    CreateAccurateWayPoints(sorted);
  else
    wayPointList.assign(sorted.begin(), sorted.end());
  const int n = WayPointCount();
  for (int i = 0; i < n; ++i) {
    WayPoint* point = wayPointList[static_cast<size_t>(i)].Get();
    // The last waypoint wraps round to the first, and a lone one becomes its own next. With no
    // waypoints the loop never runs, so there is no modulo by zero.
    WayPoint* next = wayPointList[static_cast<size_t>((i + 1) % n)].Get();
    point->nextWayPoint.Reset(next);
    point->realDirection =
        engine::Vec3::Normalize(next->GetTransform().Position() - point->GetTransform().Position());
  }
}

void CarManager::CreateAccurateWayPoints(const std::vector<WayPoint*>& sorted) {
  const int count = static_cast<int>(sorted.size());
  // 10 waypoints give 50 copies; from 200 upwards the count stays at 1000 and the copies lie
  // further apart.
  const int copies = std::min(kCopiesPerWayPoint * count, kMaxAccurateWayPoints);
  QVX::Generic::GenericSplineFunction spline(kSplineSteps);
  for (int i = 0; i < count; ++i) spline.AddPoint(sorted[static_cast<size_t>(i)]->GetTransform().Position(), i == count - 1);
  const int segments = count - 1;
  const Vector3 start = sorted.front()->GetTransform().Position();
  engine::Transform* container =
      &QVX::Basics::BasicFunctions::CreateContainerIfNotExists("_ACCURATE_WAYPOINTS")->GetTransform();
  for (int k = 0; k < copies; ++k) {
    // t counts in segments and stays below the last key point. With 5 waypoints there are 4
    // segments and 25 copies, so t grows by 0.16: copy 7 has t = 1.12, which is segment 1 and
    // sample 101 + 0.12 * 100 = 113.
    const float t = static_cast<float>(k) * (static_cast<float>(segments) / static_cast<float>(copies));
    const float segment = std::floor(t);
    // One key point (or a refused spline) has no curve: every copy sits on the first.
    const bool curve = spline.Usable() && spline.pathCount > 0;
    const Vector3 at = curve ? spline.GetPoint(std::round(segment * kSplineSteps + (t - segment) * (kSplineSteps - 1))) : start;
    wayPointList.emplace_back(CopyOf(*sorted.front(), k, at, container));
  }
  // The originals go only now, since every copy is made from the first of them.
  for (WayPoint* point : sorted) engine::Destroy(&point->GetGameObject());
}

// An index past the end gives null and does not wrap as the links do.
WayPoint* CarManager::WayPointAt(int i) const {
  if (i < 0 || i >= WayPointCount()) return nullptr;
  return wayPointList[static_cast<size_t>(i)].Get();
}

}  // namespace QVX::Garage
