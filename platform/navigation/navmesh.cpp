/*
 * Answers nearest-point, path and straight-walk queries on the mesh of the current Engine's
 * NavigationWorld. Each query first snaps its input with FindNearest, which may trigger the
 * scene's first build; once that succeeds, Query is not null and can be dereferenced. Results are
 * reset at the start, so a failed call leaves nothing from an earlier one. The same area mask
 * filters both the snapping and the search.
 */
#include "platform/navigation/navmesh.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <cfloat>
#include <vector>

#include "platform/core/engine.h"
#include "platform/navigation/navigationworld.h"

namespace engine {

namespace {
// Paths and rays longer than this many polygons end where the buffer does.
constexpr int kMaxPathPolys = 4096;

NavigationWorld& World() { return Engine::Current().Service<NavigationWorld>(); }

dtQueryFilter FilterOf(int areaMask) {
  dtQueryFilter filter;
  filter.setIncludeFlags(static_cast<unsigned short>(areaMask & 0xffff));
  return filter;
}

Vector3 V(const float* p) { return {p[0], p[1], p[2]}; }

// Area bit and upward normal of a polygon.
void Describe(const dtNavMeshQuery& query, PolyRef ref, NavMeshHit& hit) {
  const dtMeshTile* tile = nullptr;
  const dtPoly* poly = nullptr;
  if (dtStatusFailed(query.getAttachedNavMesh()->getTileAndPolyByRef(ref, &tile, &poly))) return;
  // The area index becomes one bit: area 3 gives 8. A reference that cannot be resolved leaves hit
  // as it was.
  hit.mask = 1 << poly->getArea();
  Vector3 n(0.0f);
  for (int i = 0; i < poly->vertCount; ++i) {
    const Vector3 a = V(&tile->verts[poly->verts[i] * 3]);
    const Vector3 b = V(&tile->verts[poly->verts[(i + 1) % poly->vertCount] * 3]);
    // Newell's sum over the edges, which uses every vertex and so copes with polygons that are not
    // quite flat.
    n += Vector3((a.y - b.y) * (a.z + b.z), (a.z - b.z) * (a.x + b.x), (a.x - b.x) * (a.y + b.y));
  }
  n = Vec3::Normalize(n);
  // The sign of the sum depends on the winding, so a downward result is flipped.
  hit.normal = n.y < 0.0f ? -n : n;
}

// The mesh height under p on the polygon, keeping p's ground position.
Vector3 OnPolygon(const dtNavMeshQuery& query, PolyRef ref, const Vector3& p) {
  float closest[3];
  if (dtStatusFailed(query.closestPointOnPoly(ref, &p.x, closest, nullptr))) return p;
  // Detour clamps the point to the polygon's outline; taking just its height keeps x and z exact.
  return {p.x, closest[1], p.z};
}
}  // namespace

bool NavMesh::SamplePosition(const Vector3& source, NavMeshHit& hit, float maxDistance, int areaMask) {
  hit = NavMeshHit{};
  // Written this way round, the test rejects NaN as well as negative distances.
  if (!(maxDistance >= 0.0f)) return false;
  NavigationWorld& world = World();
  PolyRef ref = 0;
  Vector3 point;
  if (!world.FindNearest(source, Vector3(maxDistance), areaMask, ref, point)) return false;
  const float distance = Vec3::Distance(source, point);
  // The search box reaches further than the radius at its corners. With maxDistance 1, a point
  // offset by (0.9, 0, 0.9) is inside the box but about 1.27 away.
  if (distance > maxDistance) return false;
  hit.position = point;
  hit.distance = distance;
  hit.hit = true;
  Describe(*world.Query(), ref, hit);
  return true;
}

// Finds the polygons from start to target, then pulls a straight line of corners through them. An
// unreachable target still returns true, with the status PathPartial.
bool NavMesh::CalculatePath(const Vector3& source, const Vector3& target, int areaMask, NavMeshPath& path) {
  path.ClearCorners();
  NavigationWorld& world = World();
  PolyRef from = 0, to = 0;
  Vector3 start, end;
  if (!world.FindNearest(source, world.AgentExtents(), areaMask, from, start)) return false;
  if (!world.FindNearest(target, world.AgentExtents(), areaMask, to, end)) return false;
  const dtNavMeshQuery& query = *world.Query();
  const dtQueryFilter filter = FilterOf(areaMask);
  std::vector<dtPolyRef> polys(kMaxPathPolys);
  int count = 0;
  const dtStatus status = query.findPath(from, to, &start.x, &end.x, &filter, polys.data(), &count, kMaxPathPolys);
  if (dtStatusFailed(status) || count == 0) return false;
  // The last polygon is compared too, as a path cut off by the full buffer also stops short of the
  // target.
  const bool partial = dtStatusDetail(status, DT_PARTIAL_RESULT) || polys[static_cast<size_t>(count - 1)] != to;
  if (partial) {
    // Stop where the reachable part of the mesh comes nearest the target.
    float closest[3];
    if (dtStatusSucceed(query.closestPointOnPoly(polys[static_cast<size_t>(count - 1)], &end.x, closest, nullptr)))
      end = V(closest);
  }
  // Room for start, end and one corner per polygon: 3 polygons give 5 corners, or 15 floats.
  std::vector<float> points(static_cast<size_t>(count + 2) * 3);
  int corners = 0;
  if (dtStatusFailed(query.findStraightPath(&start.x, &end.x, polys.data(), count, points.data(), nullptr, nullptr,
                                            &corners, count + 2)) ||
      corners == 0)
    return false;
  path.corners.reserve(static_cast<size_t>(corners));
  for (int i = 0; i < corners; ++i) path.corners.push_back(V(&points[static_cast<size_t>(i) * 3]));
  path.status = partial ? NavMeshPathStatus::PathPartial : NavMeshPathStatus::PathComplete;
  return true;
}

// True means the way is blocked, false that the target's ground position was reached.
bool NavMesh::Raycast(const Vector3& source, const Vector3& target, NavMeshHit& hit, int areaMask) {
  hit = NavMeshHit{};
  NavigationWorld& world = World();
  PolyRef from = 0;
  Vector3 start;
  if (!world.FindNearest(source, world.AgentExtents(), areaMask, from, start)) {
    // Off the mesh nothing can be walked: blocked where it starts.
    hit.position = source;
    hit.hit = true;
    return true;
  }
  const dtNavMeshQuery& query = *world.Query();
  const dtQueryFilter filter = FilterOf(areaMask);
  std::vector<dtPolyRef> visited(kMaxPathPolys);
  int count = 0;
  float t = 0.0f;
  float normal[3] = {0.0f, 0.0f, 0.0f};
  // Detour casts the ray on the ground plane, so the target's height plays no part.
  const Vector3 end(target.x, start.y, target.z);
  if (dtStatusFailed(query.raycast(from, &start.x, &end.x, &filter, &t, normal, visited.data(), &count,
                                   kMaxPathPolys)) ||
      count == 0) {
    hit.position = start;
    hit.hit = true;
    return true;
  }
  const PolyRef last = visited[static_cast<size_t>(count - 1)];
  Describe(query, last, hit);
  // Detour sets t to FLT_MAX when the ray meets no wall. The position is then the end point at
  // mesh height, and the polygon normal from Describe is cleared.
  if (t == FLT_MAX) {
    hit.position = OnPolygon(query, last, end);
    hit.distance = Vec3::Distance(start, hit.position);
    hit.normal = Vec3::Zero();
    return false;
  }
  // t is the fraction walked: from x 2 towards x 10, 0.25 stops at x 4.
  hit.position = OnPolygon(query, last, start + (end - start) * t);
  hit.distance = Vec3::Distance(start, hit.position);
  // The wall's normal replaces the ground normal, while the mask still tells the area of the last
  // polygon.
  hit.normal = V(normal);
  hit.hit = true;
  return true;
}

// Uses the scene's static geometry and the world's current settings.
bool NavMesh::Build() { return World().Build(); }

}  // namespace engine
