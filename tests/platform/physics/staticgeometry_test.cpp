/*
 * Checks the triangle mesh that CollectStaticGeometry gathers from the colliders in a scene: its
 * shape, its winding and which colliders it takes. Each test builds a scene, collects it into flat
 * vertex and index arrays, and examines them through Normal and Centroid. Three consecutive
 * indices form a triangle, and the cross product of its edges must point out of a solid or up from
 * the ground. The filter test compares triangle counts for several layer masks.
 */
#include "platform/physics/staticgeometry.h"

#include <gtest/gtest.h>

#include "physicsscene.h"
#include "platform/physics/capsulecollider.h"
#include "platform/physics/meshcollider.h"
#include "platform/physics/terraincollider.h"

namespace engine::test {
namespace {

using StaticGeometryTest = PhysicsScene;

// Triangle t owns indices 3t to 3t + 2, so t = 2 reads 6, 7 and 8. The result is not normalized:
// its length is twice the area, and it is zero for a degenerate triangle. Its direction depends on
// the vertex order.
Vector3 Normal(const StaticGeometry& g, int t) {
  const Vector3& a = g.vertices[static_cast<size_t>(g.indices[static_cast<size_t>(t) * 3])];
  const Vector3& b = g.vertices[static_cast<size_t>(g.indices[static_cast<size_t>(t) * 3 + 1])];
  const Vector3& c = g.vertices[static_cast<size_t>(g.indices[static_cast<size_t>(t) * 3 + 2])];
  return glm::cross(b - a, c - a);
}

Vector3 Centroid(const StaticGeometry& g, int t) {
  Vector3 sum(0.0f);
  for (int k = 0; k < 3; ++k) sum += g.vertices[static_cast<size_t>(g.indices[static_cast<size_t>(t) * 3 + k])];
  return sum / 3.0f;
}

// Every face of a convex solid around `centre` winds outwards.
void ExpectOutward(const StaticGeometry& g, const Vector3& centre) {
  // Without this an empty mesh would pass, since the loop would check nothing. A failed ASSERT
  // returns from this helper alone, and the calling test goes on.
  ASSERT_GT(g.TriangleCount(), 0);
  for (int t = 0; t < g.TriangleCount(); ++t)
    EXPECT_GT(Vec3::Dot(Normal(g, t), Centroid(g, t) - centre), 0.0f) << "triangle " << t;
}

TEST_F(StaticGeometryTest, PrimitivesComeOutClosedAndOutward) {
  GameObject* box = Box("Box", {1, 2, 3}, {2, 1, 4});
  box->GetTransform().SetRotation(Quat::Euler(0, 30, 10));
  StaticGeometry g = CollectStaticGeometry();
  EXPECT_EQ(g.TriangleCount(), 12);
  ExpectOutward(g, {1, 2, 3});
  // All eight corners lie half a diagonal from the centre, whatever the rotation: half sizes 1,
  // 0.5 and 2 give about 2.29.
  for (const Vector3& v : g.vertices) EXPECT_NEAR(Vec3::Distance(v, {1, 2, 3}), std::sqrt(1.0f + 0.25f + 4.0f), 1e-4f);
  Destroy(box);
  // Destroy takes effect in the step; without it the box would still be collected and its corners
  // would fail the distance check for the ball.
  engine.Step(0.02f);

  Ball("Ball", {0, 5, 0}, 2.0f);
  g = CollectStaticGeometry();
  ExpectOutward(g, {0, 5, 0});
  for (const Vector3& v : g.vertices) EXPECT_NEAR(Vec3::Distance(v, {0, 5, 0}), 2.0f, 1e-4f);
}

TEST_F(StaticGeometryTest, CapsulesFollowTheirDirection) {
  GameObject* o = GameObject::Create("Pipe");
  auto* capsule = o->AddComponent<CapsuleCollider>();
  // Direction 0 lays the capsule along x. The height includes both caps, so it reaches 4 / 2 = 2
  // each way. The tight tolerances also require vertices exactly at the tips and at the top of the
  // round.
  capsule->SetDirection(0);
  capsule->SetHeight(4.0f);
  capsule->SetRadius(0.5f);
  StaticGeometry g = CollectStaticGeometry();
  ExpectOutward(g, {0, 0, 0});
  float minX = 0, maxX = 0, maxY = 0;
  for (const Vector3& v : g.vertices) {
    minX = std::min(minX, v.x);
    maxX = std::max(maxX, v.x);
    maxY = std::max(maxY, v.y);
  }
  EXPECT_NEAR(minX, -2.0f, 1e-4f);
  EXPECT_NEAR(maxX, 2.0f, 1e-4f);
  EXPECT_NEAR(maxY, 0.5f, 1e-4f);
}

TEST_F(StaticGeometryTest, GroundFacesUp) {
  GameObject* plane = GameObject::Create("Plane");
  plane->GetTransform().SetPosition({0, 1, 0});
  plane->AddComponent<PlaneCollider>()->SetSize({4, 6});
  GameObject* land = GameObject::Create("Land");
  land->GetTransform().SetPosition({10, 0, 0});
  auto* terrain = land->AddComponent<TerrainCollider>();
  terrain->SetSize({8, 3, 8});
  terrain->SetHeights(5, std::vector<float>(25, 0.5f));
  GameObject* mesh = GameObject::Create("Mesh");
  mesh->GetTransform().SetPosition({0, 0, 20});
  mesh->GetTransform().SetLocalScale({2, 1, 2});
  // This order winds upwards: (0, 0, 1) x (1, 0, 0) = (0, 1, 0). Swapping two indices would turn
  // the face down.
  mesh->AddComponent<MeshCollider>()->SetMesh({{0, 0, 0}, {0, 0, 1}, {1, 0, 0}}, {0, 1, 2});
  StaticGeometry g = CollectStaticGeometry();
  // The plane gives 2 triangles, the 5 by 5 height samples give 4 * 4 cells of 2 each, and the
  // mesh gives 1. The checks below rely on that order: plane first, terrain from triangle 2, mesh
  // last.
  ASSERT_EQ(g.TriangleCount(), 2 + 32 + 1);
  for (int t = 0; t < g.TriangleCount(); ++t) EXPECT_GT(Normal(g, t).y, 0.0f) << "triangle " << t;
  EXPECT_NEAR(Centroid(g, 0).y, 1.0f, 1e-5f);
  EXPECT_NEAR(Centroid(g, 2).y, 1.5f, 1e-5f);     // half of the terrain's 3 m
  EXPECT_NEAR(g.vertices.back().x, 2.0f, 1e-5f);  // the mesh's (1, 0, 0), scaled
  // An infinite plane is a big square.
  plane->GetComponent<PlaneCollider>()->SetInfinite(true);
  g = CollectStaticGeometry(1 << 0);
  EXPECT_NEAR(g.vertices[2].x, kInfinitePlaneExtent / 2, 1e-3f);
}

TEST_F(StaticGeometryTest, OnlyStaticSolidEnabledCollidersOnActiveObjectsInTheMask) {
  Box("Kept", {0, 0, 0});
  Box("Kinematic", {0, 0, 5})->AddComponent<Rigidbody>()->SetIsKinematic(true);
  Box("Moving", {0, 0, 10})->AddComponent<Rigidbody>();
  GameObject* car = GameObject::Create("Car");
  car->AddComponent<Rigidbody>();
  // The seat has no body of its own. It is left out because its parent's body moves it, so the
  // filter has to look at the attached body and not just at the object.
  GameObject* seat = Box("Seat", {0, 0, 15});
  seat->GetTransform().SetParent(&car->GetTransform());
  Box("Trigger", {0, 0, 20})->GetComponent<BoxCollider>()->SetIsTrigger(true);
  Box("Disabled", {0, 0, 25})->GetComponent<BoxCollider>()->SetEnabled(false);
  Box("Inactive", {0, 0, 30})->SetActive(false);
  Box("OtherLayer", {0, 0, 35})->SetLayer(8);
  GameObject::Create("Walker")->AddComponent<CharacterController>();
  // Kept and Kinematic: 24 triangles, only layer 0 asked for.
  EXPECT_EQ(CollectStaticGeometry(1 << 0).TriangleCount(), 24);
  // The default mask also takes the box on layer 8: 24 + 12 = 36. The moving, trigger, disabled
  // and inactive boxes, the seat and the character controller add nothing under any mask.
  EXPECT_EQ(CollectStaticGeometry().TriangleCount(), 36);
  EXPECT_EQ(CollectStaticGeometry(0).TriangleCount(), 0);
}

}  // namespace
}  // namespace engine::test
