/*
 * Runs the navigation world against scenes made of game objects with physics colliders, from scene
 * load to path queries. The fixture registers the scenes by index, Load() brings one in, and the
 * tests then ask World() or the static NavMesh functions what came of it. A mesh is made at load
 * when the scene has an agent or requests one, and otherwise by the first query that needs it.
 * Once it is there, later scene changes stay out of it until an explicit build.
 */
#include "navtestscene.h"
#include "platform/physics/boxcollider.h"
#include "platform/physics/planecollider.h"

namespace engine::navtest {
namespace {

// The wall scene again, made of physics colliders.
void BuildColliderScene(int floorLayer) {
  GameObject* floor = GameObject::Create("floor");
  floor->SetLayer(floorLayer);
  floor->AddComponent<PlaneCollider>()->SetSize({40, 40});
  GameObject* wall = GameObject::Create("wall");
  wall->GetTransform().SetPosition({0, 1, 0});
  // Centred at y = 1 and 2 m high, the wall stands on the floor and fills |x| < 0.5, |z| < 8. The
  // walking test checks against the same limits.
  wall->AddComponent<BoxCollider>()->SetSize({1, 2, 16});
  GameObject* island = GameObject::Create("island");
  island->GetTransform().SetPosition({35, 0, 0});
  // The island covers x from 30 to 40 while the floor ends at 20, so a 10 m gap keeps the two
  // unconnected.
  island->AddComponent<PlaneCollider>()->SetSize({10, 10});
}

class NavigationWorldTest : public NavFixture {
 protected:
  void SetUp() override {
    // Scenes 0 and 2 share the same ground and differ in the walker. That difference decides
    // whether a mesh is made at load.
    engine.RegisterScene(0, "walled", [] {
      BuildColliderScene(0);
      GameObject* walker = GameObject::Create("walker");
      walker->GetTransform().SetPosition({-5, 0, 0});
      walker->AddComponent<NavMeshAgent>();
    });
    engine.RegisterScene(1, "bare", [] { GameObject::Create("nothing"); });
    engine.RegisterScene(2, "no agents", [] { BuildColliderScene(0); });
  }
  void Load(int index) {
    SceneManager::LoadScene(index);
    engine.Step(1.0f / 60.0f);  // loads are applied at the end of the frame
  }
};

TEST_F(NavigationWorldTest, ALoadedSceneIsWalkedOnItsStaticColliders) {
  Load(0);
  ASSERT_TRUE(World().HasNavMesh());
  auto* agent = GameObject::Find("walker")->GetComponent<NavMeshAgent>();
  ASSERT_TRUE(agent->IsOnNavMesh());
  agent->SetStoppingDistance(0.5f);
  ASSERT_TRUE(agent->SetDestination({5, 0, 0}));
  bool entered = false;
  ASSERT_GT(StepUntil([&] { return Arrived(*agent); }, 60 * 30,
                      [&] {
                        const Vector3 p = agent->GetTransform().Position();
                        // Checked after each step and latched, because the agent would be clear of
                        // the wall again by the time it arrives.
                        entered = entered || (std::fabs(p.x) < 0.5f && std::fabs(p.z) < 8.0f);
                      }),
            0);
  EXPECT_FALSE(entered);
  EXPECT_LE(Vec3::Distance(agent->GetTransform().Position(), {5, 0, 0}), 0.5f + 0.06f);
  NavMeshPath path;
  ASSERT_TRUE(NavMesh::CalculatePath({-5, 0, 0}, {35, 0, 0}, NavMesh::AllAreas, path));
  EXPECT_EQ(path.status, NavMeshPathStatus::PathPartial);
  NavMeshHit hit;
  // True means the ray was blocked, here by the wall between the two points.
  EXPECT_TRUE(NavMesh::Raycast({-5, 0, 0}, {5, 0, 0}, hit, NavMesh::AllAreas));
}

TEST_F(NavigationWorldTest, LoadingASceneWithoutGroundRemovesTheMesh) {
  Load(0);
  ASSERT_TRUE(World().HasNavMesh());
  Load(1);
  EXPECT_FALSE(World().HasNavMesh());
  NavMeshHit hit;
  EXPECT_FALSE(NavMesh::SamplePosition({1, 0, 1}, hit, 1.0f, NavMesh::AllAreas));
}

TEST_F(NavigationWorldTest, AWorldFirstUsedAfterTheLoadBuildsTheSceneThen) {
  Load(2);
  // FindService looks without creating, so it can show that no world exists yet. Calling World()
  // here would spoil the case: the query below has to be the first use.
  ASSERT_EQ(engine.FindService<NavigationWorld>(), nullptr);
  NavMeshHit hit;
  EXPECT_TRUE(NavMesh::SamplePosition({-5, 0.5f, 0}, hit, 1.0f, NavMesh::AllAreas));
  EXPECT_TRUE(World().HasNavMesh());
}

TEST_F(NavigationWorldTest, ExplicitBuildsTakeTheSceneAsItIsNow) {
  Load(2);
  NavMeshHit hit;
  // This query also builds the mesh, since scene 2 has no agent to cause it at load. It has to run
  // before the roof exists, or the roof would be part of that first mesh.
  ASSERT_FALSE(NavMesh::SamplePosition({0, 2, 0}, hit, 0.3f, NavMesh::AllAreas));  // no roof yet
  GameObject* roof = GameObject::Create("roof");
  roof->GetTransform().SetPosition({0, 1.5f, 0});
  // Centred at 1.5 and 1 m high, the roof has its top at y = 2, the height sampled below.
  roof->AddComponent<BoxCollider>()->SetSize({4, 1, 4});
  EXPECT_FALSE(NavMesh::SamplePosition({0, 2, 0}, hit, 0.3f, NavMesh::AllAreas));
  ASSERT_TRUE(NavMesh::Build());
  EXPECT_TRUE(NavMesh::SamplePosition({0, 2, 0}, hit, 0.3f, NavMesh::AllAreas));
  EXPECT_NEAR(hit.position.y, 2.0f, 0.06f);
}

TEST_F(NavigationWorldTest, OnlyLayersInTheMaskAreWalkedOn) {
  engine.RegisterScene(3, "floor on layer 8", [] { BuildColliderScene(8); });
  NavMeshSettings s;
  // Clears bit 8 alone, so colliders on the other layers still count. The settings must be stored
  // before the scene's mesh is built, as the first query below builds it with them.
  s.layerMask = ~(1 << 8);
  World().SetSettings(s);
  Load(3);
  NavMeshHit hit;
  EXPECT_FALSE(NavMesh::SamplePosition({-5, 0, 0}, hit, 0.3f, NavMesh::AllAreas));
  EXPECT_TRUE(NavMesh::SamplePosition({35, 0, 0}, hit, 0.3f, NavMesh::AllAreas));  // the island is on layer 0
  s.layerMask = ~0;
  ASSERT_TRUE(World().Build(s));
  EXPECT_TRUE(NavMesh::SamplePosition({-5, 0, 0}, hit, 0.3f, NavMesh::AllAreas));
}

TEST_F(NavigationWorldTest, AMeshIsMadeAtLoadForASceneThatAsksOrHasAgentsAndForNoOther) {
  engine.RegisterScene(4, "asks, agents later", [] {
    BuildColliderScene(0);
    Engine::Current().Service<NavigationWorld>().RequestMesh();
  });
  struct Case {
    int scene;
    bool mesh;
  };
  World();  // there from an earlier scene, as in a run
  // The order puts scene 2 after both a scene with agents and one that asks, to show that neither
  // the old mesh nor the old request carries over.
  for (const Case& c : {Case{4, true}, Case{0, true}, Case{2, false}, Case{4, true}, Case{2, false}}) {
    SCOPED_TRACE(c.scene);
    Load(c.scene);
    engine.Step(1.0f / 60.0f);
    EXPECT_EQ(World().HasNavMesh(), c.mesh);
  }
  // An agent that arrives later walks the mesh made at load: a crate set down since is
  // not in it.
  Load(4);
  GameObject* crate = GameObject::Create("crate");
  crate->GetTransform().SetPosition({-10, 0.5f, 0});
  crate->AddComponent<BoxCollider>()->SetSize({2, 1, 2});
  MakeObject("late walker", {-5, 0, 0})->AddComponent<NavMeshAgent>();
  engine.Step(1.0f / 60.0f);
  NavMeshHit hit;
  // The crate covers x from -11 to -9 and is 1 m high. Finding floor at its centre within 0.3 m is
  // possible only while the mesh does not know about it.
  ASSERT_TRUE(NavMesh::SamplePosition({-10, 0, 0}, hit, 0.3f, NavMesh::AllAreas));
  EXPECT_NEAR(hit.position.y, 0.0f, 0.06f);
}

}  // namespace
}  // namespace engine::navtest
