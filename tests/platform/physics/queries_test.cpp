/*
 * Checks what rays, swept shapes, overlaps and sight lines report about the colliders in a world.
 * Most tests place shapes at round coordinates and compare the answer with distances worked out by
 * hand. Many of them query without a step, since a new collider can be found as soon as it is
 * added, whereas a later move or turn is seen after a step or Physics::SyncTransforms. QueryTest
 * supplies a row of boxes, and the tests on plain PhysicsScene build their own bodies, meshes and
 * terrain.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "physicsscene.h"
#include "platform/physics/capsulecollider.h"
#include "platform/physics/meshcollider.h"
#include "platform/physics/terraincollider.h"

namespace engine::test {
namespace {

// Three boxes along +z at 5, 10 and 15 m, on layers 0, 8 and 9.
class QueryTest : public PhysicsScene {
 protected:
  // The boxes are 1 m wide, so their near faces lie at z = 4.5, 9.5 and 14.5; the distances
  // expected below follow from these.
  QueryTest() {
    near = Box("Near", {0, 0, 5});
    mid = Box("Mid", {0, 0, 10});
    far = Box("Far", {0, 0, 15});
    mid->SetLayer(8);
    far->SetLayer(9);
  }
  GameObject* near;
  GameObject* mid;
  GameObject* far;
};

TEST_F(QueryTest, RayHitsTheNearestBox) {
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.collider.Get(), near->GetComponent<BoxCollider>());
  EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
  EXPECT_NEAR(hit.point.z, 4.5f, 1e-3f);
  EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);
  // Without a Rigidbody the hit's transform is the collider's own; with one it is the body's, as
  // RayReportsTheChildColliderAndItsBody shows.
  EXPECT_EQ(hit.GetTransform(), &near->GetTransform());
  EXPECT_FALSE(hit.rigidbody);
}

TEST_F(QueryTest, RaycastAllReturnsEveryBoxNearestFirst) {
  std::vector<RaycastHit> hits = Physics::RaycastAll({0, 0, 0}, {0, 0, 1});
  ASSERT_EQ(hits.size(), 3u);
  EXPECT_EQ(hits[0].collider.Get(), near->GetComponent<BoxCollider>());
  EXPECT_EQ(hits[1].collider.Get(), mid->GetComponent<BoxCollider>());
  EXPECT_EQ(hits[2].collider.Get(), far->GetComponent<BoxCollider>());
  EXPECT_NEAR(hits[1].distance, 9.5f, 1e-3f);
  EXPECT_NEAR(hits[2].distance, 14.5f, 1e-3f);
}

TEST_F(QueryTest, MaxDistanceCutsTheRayShort) {
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 4.0f));
  // Ten metres take in the faces at 4.5 and 9.5 but not the one at 14.5, while the 4 m ray above
  // ends half a metre before the first.
  EXPECT_EQ(Physics::RaycastAll({0, 0, 0}, {0, 0, 1}, 10.0f).size(), 2u);
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 0}));  // no direction
}

// A row of the mask table: bit n of the mask lets layer n be hit, and the expected names are
// listed nearest first, because the test compares the order too.
struct MaskCase {
  const char* name;
  int mask;
  std::vector<std::string> hits;
};

class MaskTest : public QueryTest, public ::testing::WithParamInterface<MaskCase> {};

TEST_P(MaskTest, RayHitsOnlyLayersInTheMask) {
  // Moves the near box from layer 0 to layer 2, the bit that the IgnoreRaycastAskedFor case asks
  // for.
  near->SetLayer(LayerMask::kIgnoreRaycast);
  std::vector<std::string> names;
  for (const RaycastHit& h : Physics::RaycastAll({0, 0, 0}, {0, 0, 1}, Mathf::Infinity, GetParam().mask))
    names.push_back(h.collider->Name());
  EXPECT_EQ(names, GetParam().hits);
}

// The last argument turns the case's name into the test's name, so the names must be unique and
// made of letters, digits or underscores, as GoogleTest demands.
INSTANTIATE_TEST_SUITE_P(
    Masks, MaskTest,
    ::testing::Values(MaskCase{"DefaultSkipsIgnoreRaycast", Physics::kDefaultRaycastLayers, {"Mid", "Far"}},
                      MaskCase{"AllLayers", Physics::kAllLayers, {"Near", "Mid", "Far"}},
                      MaskCase{"OnlyLayer8", 1 << 8, {"Mid"}}, MaskCase{"IgnoreRaycastAskedFor", 1 << 2, {"Near"}},
                      MaskCase{"Nothing", 0, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(QueryTest, RayMeetsATurnedBoxOnItsFace) {
  GameObject* turned = Box("Turned", {0, 10, 5}, {2, 2, 2});
  turned->GetTransform().SetRotation(Quat::Euler(0, 45, 0));
  // The box was turned after its collider was added, so the world must be synced before a ray can
  // meet the new pose.
  Physics::SyncTransforms();
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 10, 0}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.collider->Name(), "Turned");
  // Half the diagonal of a 2 m square is the root of 2, so the corner lies at z = 5 - 1.414 and
  // the ray travels 3.586.
  EXPECT_NEAR(hit.distance, 5.0f - std::sqrt(2.0f), 1e-4f);  // its corner points at the ray
  // Half a metre to the side of the centre, so that the ray meets the middle of a face and not the
  // corner, where the normal would be unclear.
  ASSERT_TRUE(Physics::Raycast({-5, 10, 5.5f}, {1, 0, 0}, hit));
  EXPECT_NEAR(hit.normal.x, -std::sqrt(0.5f), 1e-4f);  // a diagonal face, facing the ray
  EXPECT_NEAR(std::fabs(hit.normal.z), std::sqrt(0.5f), 1e-4f);
}

TEST_F(QueryTest, TriggersAreSkippedUnlessAskedFor) {
  near->GetComponent<BoxCollider>()->SetIsTrigger(true);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.collider->Name(), "Mid");
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, Mathf::Infinity, Physics::kDefaultRaycastLayers,
                               QueryTriggerInteraction::Collide));
  EXPECT_EQ(hit.collider->Name(), "Near");
  // The small sphere lies wholly inside the near box, so an empty answer can come only from the
  // trigger being skipped.
  EXPECT_TRUE(Physics::OverlapSphere({0, 0, 5}, 0.1f).empty());
  EXPECT_EQ(Physics::OverlapSphere({0, 0, 5}, 0.1f, Physics::kAllLayers, QueryTriggerInteraction::Collide).size(), 1u);
}

TEST_F(QueryTest, RayStartingInsideAColliderDoesNotReportIt) {
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0, 5}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.collider->Name(), "Mid");
  EXPECT_EQ(Physics::RaycastAll({0, 0, 5}, {0, 0, 1}).size(), 2u);
  // Inside a sphere and a mesh too.
  Ball("Inside", {0, 0, 30}, 1.0f);
  // The ray goes back towards the boxes, so the first thing to report once the ball is passed over
  // is the far box, whose back face is at 15.5.
  ASSERT_TRUE(Physics::Raycast({0, 0, 30}, {0, 0, -1}, hit));
  EXPECT_EQ(hit.collider->Name(), "Far");
}

TEST_F(QueryTest, LinecastStopsAtItsEnd) {
  RaycastHit hit;
  EXPECT_FALSE(Physics::Linecast({0, 0, 0}, {0, 0, 4}));
  ASSERT_TRUE(Physics::Linecast({0, 0, 0}, {0, 0, 12}, hit));
  EXPECT_EQ(hit.collider->Name(), "Near");
  // The direction runs from the first point to the second: going back from 12, the line meets the
  // middle box's rear face at 10.5 and ends before the near box's at 5.5.
  EXPECT_TRUE(Physics::Linecast({0, 0, 12}, {0, 0, 7}, hit));
  EXPECT_EQ(hit.collider->Name(), "Mid");
}

TEST_F(QueryTest, SphereCastStopsWhereTheSphereTouches) {
  RaycastHit hit;
  // Offset so a ray would miss the near box but a 0.5 m sphere clips it.
  ASSERT_TRUE(Physics::SphereCast({0.8f, 0, 0}, 0.5f, {0, 0, 1}, hit));
  EXPECT_EQ(hit.collider->Name(), "Near");
  // The sphere spans x from 0.3 to 1.3 and the box ends at 0.5, so the two touch on the box's
  // edge.
  EXPECT_NEAR(hit.point.x, 0.5f, 0.02f);
  EXPECT_FALSE(Physics::Raycast({0.8f, 0, 0}, {0, 0, 1}, 6.0f));
  // Straight on, the sphere stops half a metre short of the face.
  ASSERT_TRUE(Physics::SphereCast({0, 0, 0}, 0.5f, {0, 0, 1}, hit));
  // The distance is how far the centre travels, not how far the contact lies: 4.5 - 0.5 = 4.
  EXPECT_NEAR(hit.distance, 4.0f, 0.02f);
  EXPECT_NEAR(hit.normal.z, -1.0f, 0.01f);
  // A sphere that starts overlapping the near box skips it.
  ASSERT_TRUE(Physics::SphereCast({0, 0, 4.2f}, 0.5f, {0, 0, 1}, hit));
  // At 4.2 the sphere reaches to 4.7, already past the near face at 4.5.
  EXPECT_EQ(hit.collider->Name(), "Mid");
}

TEST_F(QueryTest, CapsuleCastSweepsTheWholeCapsule) {
  RaycastHit hit;
  // A tall capsule whose top end reaches the boxes' height.
  ASSERT_TRUE(Physics::CapsuleCast({0, -3, 0}, {0, 0.2f, 0}, 0.3f, {0, 0, 1}, hit));
  EXPECT_EQ(hit.collider->Name(), "Near");
  // The face at 4.5 less the radius of 0.3. The second capsule reaches no higher than -1.5 + 0.3 =
  // -1.2, below the boxes' underside at -0.5.
  EXPECT_NEAR(hit.distance, 4.2f, 0.02f);
  EXPECT_FALSE(Physics::CapsuleCast({0, -3, 0}, {0, -1.5f, 0}, 0.3f, {0, 0, 1}, hit));
}

TEST_F(QueryTest, OverlapSphereAndCheckSphere) {
  std::vector<Collider*> found = Physics::OverlapSphere({0, 0, 7.5f}, 3.0f, Physics::kAllLayers);
  std::vector<std::string> names;
  for (Collider* c : found) names.push_back(c->Name());
  // Sorted so that the test does not depend on the order in which the overlap lists its colliders.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"Mid", "Near"}));
  EXPECT_TRUE(Physics::CheckSphere({0, 0, 7.5f}, 3.0f));
  // The nearest faces, at 5.5 and 9.5, are both 2 m from the centre: a radius of 3 reaches them
  // and 1.5 does not. The far box, 7 m away, is the one layer 9 would allow.
  EXPECT_FALSE(Physics::CheckSphere({0, 0, 7.5f}, 1.5f));
  EXPECT_FALSE(Physics::CheckSphere({0, 0, 7.5f}, 3.0f, 1 << 9));
}

TEST_F(QueryTest, QueriesSeeCodeMovesAfterAStepOrASync) {
  near->GetTransform().SetPosition({0, 0, 2});
  RaycastHit hit;
  // Still the old face at 4.5: the move waits for a sync, which then brings the face to 2 - 0.5 =
  // 1.5.
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
  Physics::SyncTransforms();
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_NEAR(hit.distance, 1.5f, 1e-3f);
}

// The sync visits only what was written since the last one: each move must reach the
// world, including a part's own move after a move of its body that left the part's
// pose unread (the body's shapes are synced from their offsets).
TEST_F(PhysicsScene, EveryMoveOfABodysPartReachesTheWorld) {
  GameObject* root = GameObject::Create("Truck");
  root->AddComponent<Rigidbody>()->SetIsKinematic(true);
  GameObject* cab = GameObject::Create("Cab", &root->GetTransform());
  cab->AddComponent<BoxCollider>();
  engine.Step(0.02f);
  for (float x : {3.0f, 6.0f, 9.0f}) {
    root->GetTransform().SetPosition({0, 0, x});
    engine.Step(0.02f);
    cab->GetTransform().SetLocalPosition({x, 0, 0});
    engine.Step(0.02f);
    RaycastHit hit;
    // After both moves the cab stands at (x, 0, x). A lost move would leave it 3 m away on one
    // axis, far outside the reach of its 0.5 m half width.
    EXPECT_TRUE(Physics::Raycast({x, 10, x}, Vec3::Down(), hit)) << x;
  }
}

// A kinematic body with only a trigger is kept out of the world's simulation; once it
// gets a solid collider it is met like any other.
TEST_F(PhysicsScene, AKinematicBodyThatGainsASolidColliderIsMet) {
  GameObject* cart = Box("Cart", {0, 0, 0});
  cart->GetComponent<BoxCollider>()->SetIsTrigger(true);
  cart->AddComponent<Rigidbody>()->SetIsKinematic(true);
  Ground(-0.5f);
  GameObject* ball = Ball("Ball", {0, 3, 0});
  ball->AddComponent<Rigidbody>();
  auto* log = ball->AddComponent<Recorder>();
  Run(1.0f);
  EXPECT_EQ(log->Count("TriggerEnter:Cart"), 1);
  // Lifted back to its start with no speed left over, so that the second fall begins from rest
  // like the first.
  ball->GetTransform().SetPosition({0, 3, 0});
  ball->GetComponent<Rigidbody>()->SetVelocity(Vector3(0.0f));
  GameObject* deck = Box("Deck", {0, 0.5f, 0}, {2, 0.2f, 2});
  deck->GetTransform().SetParent(&cart->GetTransform());
  Run(1.5f);
  // The deck's top is at 0.5 + 0.1 = 0.6 and the ball's radius is 0.5. Without the deck the ball
  // would sink through the trigger to the ground and rest at 0.
  EXPECT_NEAR(ball->GetTransform().Position().y, 1.1f, 0.05f);
  EXPECT_EQ(log->Count("CollisionEnter:Deck"), 1);
}

TEST_F(QueryTest, DisabledCollidersAreNotHit) {
  near->GetComponent<BoxCollider>()->SetEnabled(false);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.collider->Name(), "Mid");
  // A disabled collider has empty bounds. Both switches act on the next ray without a step.
  EXPECT_EQ(near->GetComponent<BoxCollider>()->GetBounds().Size(), Vector3(0.0f));
  near->GetComponent<BoxCollider>()->SetEnabled(true);
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.collider->Name(), "Near");
}

TEST_F(PhysicsScene, RayReportsTheChildColliderAndItsBody) {
  GameObject* root = GameObject::Create("Truck");
  auto* rb = root->AddComponent<Rigidbody>();
  rb->SetIsKinematic(true);
  GameObject* cab = GameObject::Create("Cab", &root->GetTransform());
  cab->GetTransform().SetLocalPosition({0, 0, 2});
  cab->AddComponent<BoxCollider>();
  GameObject* bed = GameObject::Create("Bed", &root->GetTransform());
  bed->GetTransform().SetLocalPosition({0, 0, -2});
  bed->AddComponent<CapsuleCollider>()->SetDirection(2);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 10, -2}, Vec3::Down(), hit));
  EXPECT_EQ(hit.collider.Get(), bed->GetComponent<CapsuleCollider>());
  EXPECT_EQ(hit.rigidbody.Get(), rb);
  // The hit names the child's collider, but its body and transform are those of the root that
  // carries the Rigidbody.
  EXPECT_EQ(hit.GetTransform(), &root->GetTransform());
  // The capsule lies flat, so the ray meets its side at its radius; standing, its top would be at
  // 1.
  EXPECT_NEAR(hit.point.y, 0.5f, 1e-3f);
  ASSERT_TRUE(Physics::Raycast({0, 10, 2}, Vec3::Down(), hit));
  EXPECT_EQ(hit.collider.Get(), cab->GetComponent<BoxCollider>());
}

TEST_F(PhysicsScene, RaysMeetSpheresAndCapsulesOnTheirExactSurface) {
  Ball("Ball", {10, 0, 0});
  GameObject* pill = GameObject::Create("Pill");  // radius 0.5, 2 m tall: its balls sit at y +-0.5
  pill->GetTransform().SetPosition({20, 0, 0});
  pill->AddComponent<CapsuleCollider>();
  GameObject* lying = GameObject::Create("Lying");  // the same, turned to lie along x
  lying->GetTransform().SetPosition({30, 0, 0});
  lying->GetTransform().SetRotation(Quat::Euler({0, 0, 90}));
  lying->AddComponent<CapsuleCollider>();
  // A body of round parts, as hit boxes are: one compound of a head and a torso.
  GameObject* body = GameObject::Create("Body");
  body->GetTransform().SetPosition({40, 0, 0});
  body->AddComponent<Rigidbody>()->SetIsKinematic(true);
  GameObject* head = GameObject::Create("Head", &body->GetTransform());
  head->GetTransform().SetLocalPosition({0, 1.5f, 0});
  head->AddComponent<SphereCollider>()->SetRadius(0.25f);
  GameObject::Create("Torso", &body->GetTransform())->AddComponent<CapsuleCollider>();
  struct Case {
    const char* name;
    Vector3 from, dir;
    const char* hit;  // null: nothing
    float distance;
    Vector3 normal;
  };
  // The expected values come from circles. Passing 0.3 beside a ball of radius 0.5 leaves a depth
  // of 0.4, the root of 0.25 - 0.09, so the distance is 5 - 0.4 = 4.6 and the normal is (0.3, 0,
  // -0.4) / 0.5. The pill's upper ball is centred at 0.5, so the same offset gives 5 - 0.9 = 4.1.
  // The head's top is at 1.5 + 0.25, hence 3.25.
  const Case cases[] = {
      {"ball head-on", {10, 0, -5}, {0, 0, 1}, "Ball", 4.5f, {0, 0, -1}},
      {"ball off its centre", {10.3f, 0, -5}, {0, 0, 1}, "Ball", 4.6f, {0.6f, 0, -0.8f}},
      {"ball just missed", {10.51f, 0, -5}, {0, 0, 1}, nullptr, 0, {}},
      {"from inside the ball", {10, 0, 0.2f}, {0, 0, 1}, nullptr, 0, {}},
      {"capsule side", {20, 0.3f, -5}, {0, 0, 1}, "Pill", 4.5f, {0, 0, -1}},
      {"capsule top", {20, 5, 0}, {0, -1, 0}, "Pill", 4.0f, {0, 1, 0}},
      {"capsule top, off its axis", {20.3f, 5, 0}, {0, -1, 0}, "Pill", 4.1f, {0.6f, 0.8f, 0}},
      {"capsule bottom", {20, -5, 0}, {0, 1, 0}, "Pill", 4.0f, {0, -1, 0}},
      {"beside the capsule", {20.6f, 5, 0}, {0, -1, 0}, nullptr, 0, {}},
      {"from inside the capsule", {20, 0.9f, 0}, {0, 1, 0}, nullptr, 0, {}},
      {"lying capsule from above", {30.3f, 5, 0}, {0, -1, 0}, "Lying", 4.5f, {0, 1, 0}},
      {"lying capsule end", {35, 0, 0}, {-1, 0, 0}, "Lying", 4.0f, {1, 0, 0}},
      {"a body's head", {40, 5, 0}, {0, -1, 0}, "Head", 3.25f, {0, 1, 0}},
      {"a body's torso", {40, 0, -5}, {0, 0, 1}, "Torso", 4.5f, {0, 0, -1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RaycastHit hit;
    // Ten metres reach the shape meant by the case but no neighbour: the ray along x from 35 ends
    // at 25, short of the pill's side at 20.5.
    const bool got = Physics::Raycast(c.from, c.dir, hit, 10.0f);
    ASSERT_EQ(got, c.hit != nullptr);
    if (!got) continue;
    EXPECT_EQ(hit.collider->Name(), c.hit);
    EXPECT_NEAR(hit.distance, c.distance, 1e-5f);
    EXPECT_NEAR(Vec3::Distance(hit.normal, c.normal), 0.0f, 1e-5f);
  }
}

TEST_F(PhysicsScene, RaycastOutsideLooksPastTheCastersOwnColliders) {
  GameObject* soldier = GameObject::Create("Soldier");
  GameObject* chest = GameObject::Create("Chest", &soldier->GetTransform());
  chest->GetTransform().SetLocalPosition({0, 0, 1});
  chest->AddComponent<BoxCollider>();
  Box("Crate", {0, 0, 5});
  RaycastHit hit;
  // The chest's near face is at 0.5, ahead of the ray's start, so it is passed over for belonging
  // to the given transform and not because the ray starts inside it.
  ASSERT_TRUE(Physics::RaycastOutside({0, 0, 0}, {0, 0, 1}, hit, 10.0f, Physics::kDefaultRaycastLayers,
                                      &soldier->GetTransform()));
  EXPECT_EQ(hit.collider->Name(), "Crate");
  EXPECT_NEAR(hit.distance, 4.5f, 1e-4f);
  ASSERT_TRUE(Physics::RaycastOutside({0, 0, 0}, {0, 0, 1}, hit, 10.0f, Physics::kDefaultRaycastLayers, nullptr));
  EXPECT_EQ(hit.collider->Name(), "Chest");
  // With the chest passed over, the next face is at 4.5, beyond a 4 m ray.
  EXPECT_FALSE(Physics::RaycastOutside({0, 0, 0}, {0, 0, 1}, hit, 4.0f, Physics::kDefaultRaycastLayers,
                                       &soldier->GetTransform()));
}

// A sight line from a soldier (its own chest just ahead of its eyes) to a point inside an
// enemy's torso, a body's box at z = 10; a plank stands somewhere on the line or nowhere.
TEST_F(PhysicsScene, RaycastReachesAnswersAsTheNearestHitOutsideTheLooker) {
  struct Case {
    const char* name;
    float plankZ;  // 0: no plank
    bool reaches;
  };
  const Case cases[] = {
      {"NothingBetween", 0.0f, true},
      {"PlankHalfway", 5.0f, false},
      {"PlankJustBeforeTheTorso", 9.3f, false},
      {"PlankInsideTheTorsoBehindItsFace", 10.0f, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new engine for each case, so that a plank from an earlier case cannot stand in the line of
    // a later one.
    Engine fresh;
    GameObject* soldier = GameObject::Create("Soldier");
    GameObject* chest = GameObject::Create("Chest", &soldier->GetTransform());
    chest->GetTransform().SetLocalPosition({0, 0, 0.5f});
    chest->AddComponent<BoxCollider>();
    GameObject* enemy = GameObject::Create("Enemy");
    GameObject* torso = GameObject::Create("Torso", &enemy->GetTransform());
    // The Rigidbody is on the torso, below the enemy's root, so a hit's transform is the torso.
    // The target therefore has to be matched as a parent of what was hit, not as the same object.
    torso->AddComponent<Rigidbody>()->SetIsKinematic(true);
    torso->GetTransform().SetPosition({0, 0, 10});
    torso->AddComponent<BoxCollider>();
    // Gives the body a second box, 1.5 m clear of the line, so that the torso is one part of
    // several.
    GameObject* arm = GameObject::Create("Arm", &torso->GetTransform());
    arm->GetTransform().SetLocalPosition({2, 0, 0});
    arm->AddComponent<BoxCollider>();
    if (c.plankZ > 0.0f) Box("Plank", {0, 0, c.plankZ}, {2, 2, 0.2f});
    // The aim lies inside the torso, which spans 9.5 to 10.5. A plank at 9.3 ends at 9.4 and
    // blocks the face; one at 10 starts at 9.9, after the line has already arrived.
    const Vector3 eye(0, 0, 0), aim(0, 0, 10.3f);
    const float length = Vec3::Distance(eye, aim);
    EXPECT_EQ(Physics::RaycastReaches(eye, aim - eye, length, Physics::kDefaultRaycastLayers,
                                      &soldier->GetTransform(), enemy->GetTransform()),
              c.reaches);
    RaycastHit hit;
    // The same question asked the long way: the line is blocked if the nearest hit outside the
    // soldier is not part of the enemy. No hit at all counts as not blocked.
    const bool blocked = Physics::RaycastOutside(eye, aim - eye, hit, length, Physics::kDefaultRaycastLayers,
                                                 &soldier->GetTransform()) &&
                         !hit.GetTransform()->IsChildOf(enemy->GetTransform());
    EXPECT_EQ(!blocked, c.reaches);
  }
}

// Two enemies in one spot: RaycastOutside meets whichever the broadphase gives first,
// and the sight line must agree with it, whichever enemy was made first.
TEST_F(PhysicsScene, RaycastReachesBreaksATieAsTheNearestHitDoes) {
  for (bool targetFirst : {true, false}) {
    SCOPED_TRACE(targetFirst ? "target made first" : "twin made first");
    Engine fresh;
    GameObject* enemies[2];
    for (int i = 0; i < 2; ++i) {
      enemies[i] = GameObject::Create(i == 0 ? "First" : "Second");
      GameObject* torso = GameObject::Create("Torso", &enemies[i]->GetTransform());
      torso->GetTransform().SetPosition({0, 0, 10});
      torso->AddComponent<BoxCollider>();
    }
    // The creation order stays the same in both rounds; what changes is which of the two identical
    // enemies is the target.
    const Transform& target = enemies[targetFirst ? 0 : 1]->GetTransform();
    const Vector3 eye(0, 0, 0), aim(0, 0, 10.3f);
    RaycastHit hit;
    ASSERT_TRUE(Physics::RaycastOutside(eye, aim - eye, hit, 10.3f, Physics::kDefaultRaycastLayers, nullptr));
    // The expected answer is taken from the hit above and not fixed, because both torsos have
    // their face at exactly 9.5. What matters is that the two calls agree.
    EXPECT_EQ(Physics::RaycastReaches(eye, aim - eye, 10.3f, Physics::kDefaultRaycastLayers, nullptr, target),
              hit.GetTransform()->IsChildOf(target));
  }
}

TEST_F(PhysicsScene, RaysHitMeshesTerrainsAndScaledShapes) {
  GameObject* ramp = GameObject::Create("Ramp");
  ramp->GetTransform().SetPosition({0, 0, 0});
  ramp->GetTransform().SetLocalScale({2, 2, 2});
  // Two triangles form a slope with y = z, wound so that they face up. After scaling, the ray at
  // (1, 1) comes down on the edge they share.
  ramp->AddComponent<MeshCollider>()->SetMesh({{0, 0, 0}, {0, 1, 1}, {1, 0, 0}, {1, 1, 1}}, {0, 1, 2, 2, 1, 3});
  GameObject* land = GameObject::Create("Land");
  land->GetTransform().SetPosition({10, 0, 0});
  auto* terrain = land->AddComponent<TerrainCollider>();
  terrain->SetSize({4, 2, 4});
  // Nine samples over 4 m lie 2 m apart, starting at the object's position, so the raised one
  // stands at (12, 2), and its 1 is multiplied by the height of 2.
  terrain->SetHeights(3, {0, 0, 0, 0, 1, 0, 0, 0, 0});
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({1, 10, 1}, Vec3::Down(), hit));
  EXPECT_EQ(hit.collider->Name(), "Ramp");
  EXPECT_NEAR(hit.point.y, 1.0f, 1e-3f);  // the scaled slope rises 2 m over 2 m
  ASSERT_TRUE(Physics::Raycast({12, 10, 2}, Vec3::Down(), hit));
  EXPECT_EQ(hit.collider->Name(), "Land");
  EXPECT_NEAR(hit.point.y, 2.0f, 1e-3f);  // the middle sample, at full height
  ASSERT_TRUE(Physics::Raycast({10.5f, 10, 0.5f}, Vec3::Down(), hit));
  // Near the corner the ground stays flat: the triangle there joins three zero samples and does
  // not touch the peak.
  EXPECT_NEAR(hit.point.y, 0.0f, 1e-3f);
  // The terrain ends at x = 10 + 4 = 14.
  EXPECT_FALSE(Physics::Raycast({15, 10, 2}, Vec3::Down()));
}

}  // namespace
}  // namespace engine::test
