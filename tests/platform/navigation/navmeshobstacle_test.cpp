/*
 * Checks how obstacles change a navigation mesh and the agents on it. A test builds a mesh from
 * triangles, adds obstacles, steps the engine so that carving takes effect, then asks the mesh
 * whether a point is still on it or whether a path still gets through. Expected holes are the
 * obstacle's footprint grown by the 0.5 m agent radius, so the probe points are chosen well inside
 * or outside that edge. Later tests step until an agent arrives and watch its position each frame.
 */
#include <cmath>

#include "navtestscene.h"

namespace engine::navtest {
namespace {

class ObstacleTest : public NavFixture {
 protected:
  // The tests pass y = 1 with a height of 2, so the box stands on the floor and spans y from 0 to
  // 2. The component already exists while its fields are being set, which is why callers step the
  // engine before they look at the mesh.
  NavMeshObstacle* MakeBox(const Vector3& position, const Vector3& size, bool carve) {
    GameObject* o = MakeObject("obstacle", position);
    auto* obstacle = o->AddComponent<NavMeshObstacle>();
    obstacle->SetShape(NavMeshObstacleShape::Box);
    obstacle->SetSize(size);
    obstacle->SetCarve(carve);
    return obstacle;
  }
  // A point in a hole fails only while the hole's edge is farther away than `within`, so keep that
  // reach smaller than the distance to the nearest free ground.
  static bool OnMesh(const Vector3& p, float within = 0.1f) {
    NavMeshHit hit;
    return NavMesh::SamplePosition(p, hit, within, NavMesh::AllAreas);
  }
  static NavMeshPathStatus PathStatus(const Vector3& from, const Vector3& to) {
    NavMeshPath path;
    NavMesh::CalculatePath(from, to, NavMesh::AllAreas, path);
    return path.status;
  }
};

TEST_F(ObstacleTest, ACarvingObstacleClosesTheDoorAndOpensItAgainWhenDisabled) {
  ASSERT_TRUE(Build(DoorScene()));
  const Vector3 a(-5, 0, 0), b(5, 0, 0);
  ASSERT_EQ(PathStatus(a, b), NavMeshPathStatus::PathComplete);
  // The door is 3 m wide (|z| < 1.5) and the box covers |z| < 2, so it overlaps the wall by 0.5 m
  // on both sides and leaves no gap.
  NavMeshObstacle* door = MakeBox({0, 1, 0}, {1, 2, 4}, true);
  engine.Step(1.0f / 60.0f);  // carving is applied in the navigation step
  EXPECT_EQ(PathStatus(a, b), NavMeshPathStatus::PathPartial);
  door->SetEnabled(false);
  engine.Step(1.0f / 60.0f);
  EXPECT_EQ(PathStatus(a, b), NavMeshPathStatus::PathComplete);
  door->SetEnabled(true);
  engine.Step(1.0f / 60.0f);
  EXPECT_EQ(PathStatus(a, b), NavMeshPathStatus::PathPartial);
  Destroy(&door->GetGameObject());
  engine.StepFrames(2, 1.0f / 60.0f);
  EXPECT_EQ(PathStatus(a, b), NavMeshPathStatus::PathComplete);
}

TEST_F(ObstacleTest, CarvingKeepsTheAgentRadiusClear) {
  ASSERT_TRUE(Build(OpenFloor()));
  MakeBox({0, 1, 0}, {2, 2, 2}, true);
  engine.Step(1.0f / 60.0f);
  NavMeshHit hit;
  // The 5 m reach lets the query succeed from the middle of the hole; the distance it reports is
  // then how far the hole extends.
  ASSERT_TRUE(NavMesh::SamplePosition({0, 0, 0}, hit, 5.0f, NavMesh::AllAreas));
  EXPECT_GE(hit.distance, 1.0f + 0.5f - 0.2f);  // half the box plus the radius, less a cell
  EXPECT_TRUE(OnMesh({0, 0, 2.0f}));
}

struct Carve {
  const char* name;
  float yawDegrees;
  Vector3 blocked;
  Vector3 open;
};

TEST_F(ObstacleTest, ABoxCarvesAlongItsOwnAxes) {
  // The wall reaches 5 m from its centre along its length. In the eighth turn both points lie
  // about 3.54 m from the centre: the blocked one along the wall, the open one square to it, well
  // past the 1 m of half thickness plus radius.
  const Carve cases[] = {
      {"unturned", 0, {4, 0, 0}, {0, 0, 4}},
      {"quarter turn", 90, {0, 0, 4}, {4, 0, 0}},
      {"eighth turn", 45, {2.5f, 0, -2.5f}, {2.5f, 0, 2.5f}},  // +45 degrees turns right towards -z
  };
  for (const Carve& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(Build(OpenFloor()));
    NavMeshObstacle* wall = MakeBox({0, 1, 0}, {10, 2, 1}, true);
    wall->GetTransform().SetEulerAngles({0, c.yawDegrees, 0});
    engine.Step(1.0f / 60.0f);
    EXPECT_FALSE(OnMesh(c.blocked, 0.3f));
    EXPECT_TRUE(OnMesh(c.open));
    Destroy(&wall->GetGameObject());
    engine.Step(1.0f / 60.0f);
  }
}

TEST_F(ObstacleTest, ACapsuleCarvesACircle) {
  ASSERT_TRUE(Build(OpenFloor()));
  GameObject* o = MakeObject("pillar", {5, 1, 5});
  auto* pillar = o->AddComponent<NavMeshObstacle>();
  pillar->SetRadius(1.0f);
  pillar->SetCarve(true);
  engine.Step(1.0f / 60.0f);
  // The hole's radius is 1.0 + 0.5 = 1.5 m. A 1.2 m reach from the centre stays inside it, and so
  // does 0.1 m from a point 1.2 m out; the point 2 m out is clear.
  EXPECT_FALSE(OnMesh({5, 0, 5}, 1.2f));
  EXPECT_FALSE(OnMesh({6.2f, 0, 5}, 0.1f));
  EXPECT_TRUE(OnMesh({7, 0, 5}));
}

TEST_F(ObstacleTest, MovingACarvingObstacleRecutsTheMesh) {
  ASSERT_TRUE(Build(OpenFloor()));
  NavMeshObstacle* crate = MakeBox({0, 1, 0}, {2, 2, 2}, true);
  engine.Step(1.0f / 60.0f);
  ASSERT_FALSE(OnMesh({0, 0, 0}));
  crate->GetTransform().SetPosition({0.05f, 1, 0});  // within the threshold: not re-cut
  engine.Step(1.0f / 60.0f);
  crate->GetTransform().SetPosition({8, 1, 0});
  engine.Step(1.0f / 60.0f);
  EXPECT_TRUE(OnMesh({0, 0, 0}));
  EXPECT_FALSE(OnMesh({8, 0, 0}));
  // At x = 8 the old hole ended near 9.5. The new size reaches 11 before the radius is added, so
  // only a re-cut for the size can block 10.5.
  crate->SetSize({6, 2, 6});
  engine.Step(1.0f / 60.0f);
  EXPECT_FALSE(OnMesh({10.5f, 0, 0}));
}

TEST_F(ObstacleTest, AnObstacleEnabledBeforeTheBuildIsCarvedIntoIt) {
  World().Clear();
  MakeBox({0, 1, 0}, {2, 2, 2}, true);
  // No step follows the build, so the hole has to come from the build itself.
  ASSERT_TRUE(Build(OpenFloor()));
  EXPECT_FALSE(OnMesh({0, 0, 0}));
}

TEST_F(ObstacleTest, AnAgentReroutesAroundAnObstacleThatAppearsOnItsWay) {
  ASSERT_TRUE(Build(OpenFloor()));
  NavMeshAgent* agent = MakeAgent({-8, 0, 0});
  ASSERT_TRUE(agent->SetDestination({8, 0, 0}));
  engine.StepFrames(10, 1.0f / 60.0f);
  MakeBox({0, 1, 0}, {1, 2, 8}, true);
  bool entered = false;
  ASSERT_GT(StepUntil([&] { return Arrived(*agent); }, 60 * 30,
                      [&] {
                        const Vector3 p = agent->GetTransform().Position();
                        entered = entered || (std::fabs(p.x) < 0.5f && std::fabs(p.z) < 4.0f);
                      }),
            0);
  EXPECT_FALSE(entered);
  EXPECT_NEAR(Vec3::Distance(agent->GetTransform().Position(), {8, 0, 0}), 0.0f, 0.06f);
}

TEST_F(ObstacleTest, AnObstacleDroppedOnAnAgentPutsItOnTheNearestFreeGround) {
  ASSERT_TRUE(Build(OpenFloor()));
  // Starting at x = 0.3 makes the +x edge the nearest, 1.2 m away against 1.5 m along z, so
  // checking x alone is enough.
  NavMeshAgent* agent = MakeAgent({0.3f, 0, 0});
  MakeBox({0, 1, 0}, {2, 2, 2}, true);
  engine.StepFrames(2, 1.0f / 60.0f);
  EXPECT_TRUE(agent->IsOnNavMesh());
  EXPECT_GE(std::fabs(agent->GetTransform().Position().x), 1.0f + 0.5f - 0.2f);
  EXPECT_TRUE(agent->SetDestination({8, 0, 0}));
}

TEST_F(ObstacleTest, ANonCarvingObstacleIsSteeredAroundWithoutCuttingTheMesh) {
  ASSERT_TRUE(Build(OpenFloor()));
  GameObject* o = MakeObject("barrel", {0, 1, 0});
  auto* barrel = o->AddComponent<NavMeshObstacle>();
  barrel->SetRadius(1.0f);
  NavMeshAgent* agent = MakeAgent({-8, 0, 0.1f});
  ASSERT_TRUE(agent->SetDestination({8, 0, 0.1f}));
  float closest = 100;
  ASSERT_GT(StepUntil([&] { return Arrived(*agent); }, 60 * 30,
                      [&] {
                        const Vector3 p = agent->GetTransform().Position();
                        // Using the agent's own height in the target point leaves only the
                        // horizontal distance to the barrel's axis.
                        closest = std::min(closest, Vec3::Distance(p, {0, p.y, 0}));
                      }),
            0);
  EXPECT_GT(closest, 1.0f);
  EXPECT_TRUE(OnMesh({0, 0, 0}));
}

TEST_F(ObstacleTest, CarvingPlacesAreLimitedBySettings) {
  NavMeshSettings s;
  s.maxObstacles = 2;
  ASSERT_TRUE(Build(OpenFloor(), s));
  LogCapture log;
  MakeBox({-6, 1, 0}, {1, 2, 1}, true);
  MakeBox({0, 1, 0}, {1, 2, 1}, true);
  MakeBox({6, 1, 0}, {1, 2, 1}, true);
  engine.Step(1.0f / 60.0f);  // fields set after AddComponent take effect in the step
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_TRUE(log.Contains("NavMeshObstacle: 'obstacle' is not carved; all 2 carving places are taken"));
  EXPECT_FALSE(OnMesh({-6, 0, 0}));
  EXPECT_FALSE(OnMesh({0, 0, 0}));
  EXPECT_TRUE(OnMesh({6, 0, 0}));
}

}  // namespace
}  // namespace engine::navtest
