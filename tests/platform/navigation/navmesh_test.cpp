/*
 * Tests the point, path and ray queries of NavMesh on a fixed scene: a floor with a wall across x
 * = 0 and an island out of reach. The fixture builds that mesh before each test, and the queries
 * then fill a NavMeshHit or NavMeshPath that is compared with positions worked out from the
 * scene's measurements. Walkable edges lie one agent radius, 0.5 m, inside the real ones, which is
 * where most expected numbers come from. The last test runs the same queries with no mesh built.
 */
#include <cmath>

#include "navtestscene.h"

namespace engine::navtest {
namespace {

class NavMeshQueryTest : public NavFixture {
 protected:
  void SetUp() override { ASSERT_TRUE(Build(WallScene())); }
};

// Adds up the straight legs between corners. A path with fewer than two corners has length 0.
float PathLength(const NavMeshPath& p) {
  float d = 0;
  for (size_t i = 1; i < p.corners.size(); ++i) d += Vec3::Distance(p.corners[i - 1], p.corners[i]);
  return d;
}

// Where a segment crosses the wall's plane x = 0, |z| must clear the wall's end.
bool CrossesWall(const Vector3& a, const Vector3& b) {
  // Both ends on one side cannot cross, with x = 0 counted as the positive side. Returning here
  // also keeps the divisor below from being zero.
  if ((a.x < 0) == (b.x < 0)) return false;
  // From (-2, z 9) to (2, z 5), t is -2 / -4 = 0.5 and z is 7, which is short of the wall's end at
  // 8, so the segment crosses.
  const float t = a.x / (a.x - b.x);
  const float z = a.z + (b.z - a.z) * t;
  return std::fabs(z) < 8.0f;
}

struct Sample {
  const char* name;
  Vector3 source;
  float maxDistance;
  bool found;
  Vector3 expected;  // when found
  float tolerance;
};

TEST_F(NavMeshQueryTest, SamplePositionSnapsNearbyPointsOntoTheMesh) {
  // The point inside the wall goes to x = -1: the wall's face at -0.5 less the 0.5 agent radius.
  // Its wider tolerance leaves room for the mesh edge following whole cells. The point too far
  // above is 1 m up with a reach of 0.5.
  const Sample cases[] = {
      {"above the floor", {3, 1, 4}, 2.0f, true, {3, 0, 4}, 0.1f},
      {"below the floor", {3, -0.5f, 4}, 1.0f, true, {3, 0, 4}, 0.1f},
      {"too far above", {3, 1, 4}, 0.5f, false, {}, 0},
      {"inside the wall", {-0.2f, 0, 0}, 3.0f, true, {-1.0f, 0, 0}, 0.25f},
      {"far away", {100, 0, 100}, 5.0f, false, {}, 0},
      {"negative distance", {3, 0, 4}, -1.0f, false, {}, 0},
  };
  for (const Sample& c : cases) {
    SCOPED_TRACE(c.name);
    NavMeshHit hit;
    ASSERT_EQ(NavMesh::SamplePosition(c.source, hit, c.maxDistance, NavMesh::AllAreas), c.found);
    // The hit flag has to agree with the return value on failure as well.
    EXPECT_EQ(hit.hit, c.found);
    if (!c.found) continue;
    EXPECT_NEAR(Vec3::Distance(hit.position, c.expected), 0.0f, c.tolerance);
    EXPECT_NEAR(hit.distance, Vec3::Distance(c.source, hit.position), 1e-4f);
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-3f);
    // The mask names the area of the polygon that was hit, as a single bit, and not the mask that
    // was passed in.
    EXPECT_EQ(hit.mask, 1 << NavMesh::WalkableArea);
  }
}

TEST_F(NavMeshQueryTest, AreaMasksSelectPolygons) {
  NavMeshHit hit;
  EXPECT_TRUE(NavMesh::SamplePosition({3, 0, 4}, hit, 1.0f, 1 << NavMesh::WalkableArea));
  EXPECT_FALSE(NavMesh::SamplePosition({3, 0, 4}, hit, 1.0f, 1 << 3));
  NavMeshPath path;
  // An empty mask admits no polygon, so neither end can be put on the mesh and there is not even a
  // partial path.
  EXPECT_FALSE(NavMesh::CalculatePath({-5, 0, 0}, {5, 0, 0}, 0, path));
}

TEST_F(NavMeshQueryTest, PathAroundTheWallIsCompleteAndNeverCrossesIt) {
  NavMeshPath path;
  ASSERT_TRUE(NavMesh::CalculatePath({-5, 0, 0}, {5, 0, 0}, NavMesh::AllAreas, path));
  EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
  ASSERT_GE(path.corners.size(), 4u);  // start, round both wall corners, end
  EXPECT_NEAR(Vec3::Distance(path.corners.front(), {-5, 0, 0}), 0.0f, 0.1f);
  EXPECT_NEAR(Vec3::Distance(path.corners.back(), {5, 0, 0}), 0.0f, 0.1f);
  for (size_t i = 1; i < path.corners.size(); ++i)
    EXPECT_FALSE(CrossesWall(path.corners[i - 1], path.corners[i])) << "segment " << i;
  // Round the end at z = 8 plus the agent radius: at least 2 * sqrt(5^2 + 8.5^2).
  EXPECT_GT(PathLength(path), 19.5f);
}

TEST_F(NavMeshQueryTest, PathToAnIslandIsPartialAndEndsAtTheNearestShore) {
  NavMeshPath path;
  ASSERT_TRUE(NavMesh::CalculatePath({-5, 0, 0}, {35, 0, 0}, NavMesh::AllAreas, path));
  EXPECT_EQ(path.status, NavMeshPathStatus::PathPartial);
  ASSERT_FALSE(path.corners.empty());
  EXPECT_NEAR(path.corners.back().x, 19.5f, 0.3f);  // the floor edge less the agent radius
  EXPECT_NEAR(path.corners.back().z, 0.0f, 0.5f);
}

TEST_F(NavMeshQueryTest, PathWithAnEndOffTheMeshIsInvalid) {
  const Vector3 off(100, 0, 0);
  NavMeshPath path;
  // Filled with leftovers first, to show that a failed query clears a reused path instead of
  // leaving old corners in it.
  path.corners.push_back({1, 2, 3});
  path.status = NavMeshPathStatus::PathComplete;
  EXPECT_FALSE(NavMesh::CalculatePath(off, {5, 0, 0}, NavMesh::AllAreas, path));
  EXPECT_EQ(path.status, NavMeshPathStatus::PathInvalid);
  EXPECT_TRUE(path.corners.empty());
  // The same with the ends swapped, as start and target are each looked up on the mesh.
  EXPECT_FALSE(NavMesh::CalculatePath({5, 0, 0}, off, NavMesh::AllAreas, path));
  EXPECT_EQ(path.status, NavMeshPathStatus::PathInvalid);
}

TEST_F(NavMeshQueryTest, RaycastIsBlockedByTheWall) {
  NavMeshHit hit;
  ASSERT_TRUE(NavMesh::Raycast({-5, 0, 0}, {5, 0, 0}, hit, NavMesh::AllAreas));
  EXPECT_TRUE(hit.hit);
  EXPECT_NEAR(hit.position.x, -1.0f, 0.25f);
  EXPECT_NEAR(hit.position.z, 0.0f, 1e-3f);
  EXPECT_NEAR(hit.position.y, 0.0f, 0.1f);
  // From x = -5 to the mesh edge at -1 is 4 m. The normal below points back towards the start.
  EXPECT_NEAR(hit.distance, 4.0f, 0.25f);
  EXPECT_NEAR(hit.normal.x, -1.0f, 1e-3f);
}

TEST_F(NavMeshQueryTest, RaycastPastTheWallReachesTheTarget) {
  NavMeshHit hit;
  // At z = 12 the ray passes the wall's end at 8 with room for the radius. An unblocked ray
  // returns false and still fills the hit, with the target and the full length.
  EXPECT_FALSE(NavMesh::Raycast({-5, 0, 12}, {5, 0, 12}, hit, NavMesh::AllAreas));
  EXPECT_FALSE(hit.hit);
  EXPECT_NEAR(Vec3::Distance(hit.position, {5, 0, 12}), 0.0f, 0.1f);
  EXPECT_NEAR(hit.distance, 10.0f, 0.1f);
}

TEST_F(NavMeshQueryTest, RaycastFromOffTheMeshIsBlockedWhereItStarts) {
  NavMeshHit hit;
  // A start off the mesh counts as blocked at distance 0, so a caller that tests only the return
  // value does not take the way as clear.
  EXPECT_TRUE(NavMesh::Raycast({100, 0, 0}, {5, 0, 0}, hit, NavMesh::AllAreas));
  EXPECT_TRUE(hit.hit);
  EXPECT_EQ(hit.position, Vector3(100, 0, 0));
  EXPECT_EQ(hit.distance, 0.0f);
}

using NavMeshWithoutMeshTest = NavFixture;

TEST_F(NavMeshWithoutMeshTest, QueriesFindNothing) {
  NavMeshHit hit;
  NavMeshPath path;
  EXPECT_FALSE(NavMesh::SamplePosition({0, 0, 0}, hit, 10.0f, NavMesh::AllAreas));
  EXPECT_FALSE(NavMesh::CalculatePath({0, 0, 0}, {1, 0, 0}, NavMesh::AllAreas, path));
  // With no mesh the ray reports blocked, whereas the other two queries report failure with false.
  EXPECT_TRUE(NavMesh::Raycast({0, 0, 0}, {1, 0, 0}, hit, NavMesh::AllAreas));
  EXPECT_FALSE(World().HasNavMesh());
}

}  // namespace
}  // namespace engine::navtest
