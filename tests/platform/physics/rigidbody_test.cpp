/*
 * Runs small simulated scenes and checks how bodies fall, take forces, sleep, teleport, switch
 * kind and share colliders. A test places objects, sets up the body, advances time with Run for a
 * span of seconds or engine.Step for a single step, then compares the transform and the body with
 * hand-worked values. Those values rest on a 0.02 s step, so 0.5 s is 25 steps, and on a mass of 1
 * where no mass is set. Changing the step or these defaults shifts the expected numbers. Two
 * parameterized suites repeat one scenario over tables of force modes and surface materials.
 */
#include <gtest/gtest.h>

#include "physicsscene.h"

namespace engine::test {
namespace {

using RigidbodyTest = PhysicsScene;

TEST_F(RigidbodyTest, BallFallsAndComesToRestOnTheGround) {
  Ground();
  GameObject* ball = Ball("Ball", {0, 5, 0}, 0.5f);
  auto* rb = ball->AddComponent<Rigidbody>();
  // Semi-implicit Euler, as Bullet integrates: after n steps y = y0 - g dt^2 n(n+1)/2.
  Run(0.5f);
  // Run(0.5f) is 25 steps of 0.02 s, so dt^2 is 0.0004 and the fall is 9.81 * 0.0004 * 325 = 1.275
  // m, leaving y at about 3.725. The exact integral would give 1.226 m, far outside the 1 mm
  // tolerance, so this also pins the integration scheme.
  EXPECT_NEAR(ball->GetTransform().Position().y, 5.0f - 9.81f * 0.0004f * 25 * 26 / 2, 1e-3f);
  // Free fall over 4.5 m takes 0.96 s.
  Run(0.4f);
  // At 0.9 s the ball is still in the air, at about 0.94. By 1.1 s it must be down, with its
  // centre one radius (0.5) above the ground.
  EXPECT_GT(ball->GetTransform().Position().y, 0.55f);
  Run(0.2f);
  EXPECT_LT(ball->GetTransform().Position().y, 0.51f);
  Run(2.0f);
  EXPECT_NEAR(ball->GetTransform().Position().y, 0.5f, 0.01f);
  EXPECT_NEAR(ball->GetTransform().Position().x, 0.0f, 1e-4f);
  EXPECT_LT(Vec3::Magnitude(rb->Velocity()), 0.05f);
  Run(3.0f);
  // Sleep needs a quiet period after landing, so it is checked after three more seconds rather
  // than together with the speed.
  EXPECT_TRUE(rb->IsSleeping());
}

// One row per force mode. Force gives 10 * 0.02 / 2 = 0.1 and a spin of 1 * 0.02 / 0.2 = 0.1;
// Acceleration drops the division by mass and inertia, Impulse drops the time step, and
// VelocityChange drops both.
struct ForceCase {
  ForceMode mode;
  float expectedSpeed;  // after one 0.02 s step, mass 2, push of 10
  float expectedSpin;   // after one step, sphere inertia 0.2, twist of 1
};

// A value-parameterized fixture has to be a real class, because it combines the scene with
// WithParamInterface; a plain alias like the one used for the other tests cannot add GetParam.
class ForceModeTest : public PhysicsScene, public ::testing::WithParamInterface<ForceCase> {};

TEST_P(ForceModeTest, ForcesAndTorquesChangeVelocityByMode) {
  GameObject* ball = Ball("Ball", {0, 10, 0}, 0.5f);
  auto* rb = ball->AddComponent<Rigidbody>();
  // Mass 2 and radius 0.5 give the sphere inertia of the table: 2/5 * 2 * 0.25 = 0.2. With mass 1,
  // Force and Acceleration would give the same speed and the test could not tell them apart.
  rb->SetMass(2.0f);
  rb->SetUseGravity(false);
  // Angular drag would shave a little off the spin within the step and blur the comparison.
  rb->SetAngularDrag(0.0f);
  rb->AddForce({10, 0, 0}, GetParam().mode);
  rb->AddTorque({0, 1, 0}, GetParam().mode);
  engine.Step(0.02f);
  // The tolerance is 0.1 % of the expected value, so a row with an expected value of zero would
  // leave no tolerance at all.
  EXPECT_NEAR(rb->Velocity().x, GetParam().expectedSpeed, GetParam().expectedSpeed * 1e-3f);
  EXPECT_NEAR(rb->AngularVelocity().y, GetParam().expectedSpin, GetParam().expectedSpin * 1e-3f);
  EXPECT_NEAR(rb->Velocity().y, 0.0f, 1e-6f);
}

INSTANTIATE_TEST_SUITE_P(Modes, ForceModeTest,
                         ::testing::Values(ForceCase{ForceMode::Force, 0.1f, 0.1f},
                                           ForceCase{ForceMode::Acceleration, 0.2f, 0.02f},
                                           ForceCase{ForceMode::Impulse, 5.0f, 5.0f},
                                           ForceCase{ForceMode::VelocityChange, 10.0f, 1.0f}));

TEST_F(RigidbodyTest, SetInertiaTensorReplacesTheComputedOne) {
  auto* rb = Ball("Ball", {0, 10, 0}, 0.5f)->AddComponent<Rigidbody>();
  rb->SetUseGravity(false);
  rb->SetAngularDrag(0.0f);
  EXPECT_NEAR(rb->InertiaTensor().x, 0.1f, 1e-5f);  // 2/5 m r^2
  rb->SetInertiaTensor({1, 2, 1});
  // The twist is about y, where the new tensor holds 2, so the spin is 1 / 2 = 0.5. The computed
  // inertia of 0.1 would have given 10, and the x or z entry would have given 1.
  rb->AddTorque({0, 1, 0}, ForceMode::Impulse);
  engine.Step(0.02f);
  EXPECT_NEAR(rb->AngularVelocity().y, 0.5f, 1e-4f);
}

// The two flags are the expected outcomes of the drop and of the slide. They are compared as
// booleans, so a surface that should not bounce or slide fails the test if it does.
struct MaterialCase {
  const char* name;
  float friction, bounciness;
  bool bounces, slides;
};

class MaterialTest : public PhysicsScene, public ::testing::WithParamInterface<MaterialCase> {};

TEST_P(MaterialTest, BothSurfacesDecideHowABodyBouncesAndSlides) {
  PhysicMaterial m{GetParam().friction, GetParam().bounciness};
  GameObject* floor = Box("Floor", {0, -0.5f, 0}, {40, 1, 40});
  // The floor and the moving body get the same material, so the outcome does not depend on which
  // of two different values would win.
  floor->GetComponent<Collider>()->SetMaterial(m);
  GameObject* ball = Ball("Ball", {0, 3, 0});
  ball->GetComponent<Collider>()->SetMaterial(m);
  ball->AddComponent<Rigidbody>();
  // The ball falls 2.5 m before touching. The check comes about a third of a second after that,
  // when a bouncing ball is well above 1 m and a dead one rests at 0.5.
  Run(1.05f);  // landed at about 0.7 s
  EXPECT_EQ(ball->GetTransform().Position().y > 1.0f, GetParam().bounces);
  // The puck starts 10 m from the ball along z, so the two cannot touch, and with its bottom face
  // exactly on the floor's top at y = 0.
  GameObject* puck = Box("Puck", {0, 0.5f, -10}, {1, 1, 1});
  puck->GetComponent<Collider>()->SetMaterial(m);
  auto* rb = puck->AddComponent<Rigidbody>();
  // Without friction 4 m/s covers 4 m in the second, past the 3.5 m mark; friction has to stop the
  // puck short of it.
  rb->SetVelocity({4, 0, 0});
  Run(1.0f);
  EXPECT_EQ(puck->GetTransform().Position().x > 3.5f, GetParam().slides);
}

// The last argument names each case after its row instead of its index. GoogleTest requires such
// names to be unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(Surfaces, MaterialTest,
                         ::testing::Values(MaterialCase{"Rubber", 1.0f, 0.9f, true, false},
                                           MaterialCase{"Ice", 0.0f, 0.0f, false, true},
                                           MaterialCase{"Default", 0.6f, 0.0f, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RigidbodyTest, RelativeForceFollowsTheBodysRotation) {
  GameObject* o = Ball("Ball", {0, 10, 0});
  o->GetTransform().SetRotation(Quat::Euler(0, 90, 0));  // local forward is world +x
  auto* rb = o->AddComponent<Rigidbody>();
  rb->SetUseGravity(false);
  // VelocityChange ignores mass and time step, so the velocity after the step is the pushed vector
  // itself, turned from local z to world x.
  rb->AddRelativeForce({0, 0, 1}, ForceMode::VelocityChange);
  engine.Step(0.02f);
  EXPECT_NEAR(rb->Velocity().x, 1.0f, 1e-4f);
  EXPECT_NEAR(rb->Velocity().z, 0.0f, 1e-4f);
}

TEST_F(RigidbodyTest, ForceAtAnOffsetPointAlsoSpins) {
  auto* rb = Ball("Ball", {0, 10, 0})->AddComponent<Rigidbody>();
  rb->SetUseGravity(false);
  // The point lies 1 m to the side of the centre, so the push has a lever arm: (1, 0, 0) x (0, 0,
  // 1) = (0, -1, 0). The spin is therefore about -y, and the test reads its magnitude.
  rb->AddForceAtPosition({0, 0, 1}, {1, 10, 0}, ForceMode::Impulse);
  engine.Step(0.02f);
  EXPECT_GT(rb->Velocity().z, 0.0f);
  EXPECT_GT(Vec3::Magnitude(rb->AngularVelocity()), 0.1f);
}

TEST_F(RigidbodyTest, FrozenAxesDoNotMove) {
  auto* rb = Ball("Ball", {0, 10, 0})->AddComponent<Rigidbody>();
  // Gravity stays on here, so the frozen Y axis has to hold the body against it while X remains
  // free.
  rb->SetConstraints(RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotation);
  rb->AddTorque({0, 5, 0}, ForceMode::VelocityChange);
  rb->AddForce({1, 0, 0}, ForceMode::VelocityChange);
  Run(1.0f);
  EXPECT_NEAR(rb->GetTransform().Position().y, 10.0f, 1e-4f);
  EXPECT_GT(rb->GetTransform().Position().x, 0.9f);
  EXPECT_NEAR(Vec3::Magnitude(rb->AngularVelocity()), 0.0f, 1e-6f);
}

TEST_F(RigidbodyTest, DragSlowsAsTheEngineDoes) {
  auto* rb = Ball("Ball", {0, 10, 0})->AddComponent<Rigidbody>();
  rb->SetUseGravity(false);
  rb->SetDrag(1.0f);
  rb->SetVelocity({10, 0, 0});
  Run(1.0f);
  // Each step divides the velocity by 1 + drag * dt.
  EXPECT_NEAR(rb->Velocity().x, 10.0f / std::pow(1.02f, 50.0f), 0.01f);
}

TEST_F(RigidbodyTest, ExplosionPushesAwayWithinItsRadiusOnly) {
  auto* near = Ball("Near", {3, 10, 0})->AddComponent<Rigidbody>();
  auto* far = Ball("Far", {-10, 10, 0})->AddComponent<Rigidbody>();
  auto* lifted = Ball("Lifted", {0, 10, 3})->AddComponent<Rigidbody>();
  for (auto* rb : {near, far, lifted}) rb->SetUseGravity(false);
  // Falloff is linear over the radius of 5: the ball's surface is 2.5 m from the blast, so 100 *
  // (1 - 2.5 / 5) = 50, and mass 1 turns that into 50 m/s. The far ball's surface is 9.5 m away
  // and gets nothing.
  near->AddExplosionForce(100.0f, {0, 10, 0}, 5.0f, 0.0f, ForceMode::Impulse);
  far->AddExplosionForce(100.0f, {0, 10, 0}, 5.0f, 0.0f, ForceMode::Impulse);
  // This ball is level with the blast, so its upward speed can come only from the fourth argument,
  // 2 here and 0 for the others.
  lifted->AddExplosionForce(100.0f, {0, 10, 0}, 5.0f, 2.0f, ForceMode::Impulse);
  engine.Step(0.02f);
  // Nearest bounds point is 2.5 m away: half the force.
  EXPECT_NEAR(near->Velocity().x, 50.0f, 0.5f);
  EXPECT_NEAR(near->Velocity().y, 0.0f, 1e-3f);
  EXPECT_EQ(far->Velocity(), Vector3(0.0f));
  EXPECT_GT(lifted->Velocity().z, 0.0f);
  EXPECT_GT(lifted->Velocity().y, 0.0f);
}

TEST_F(RigidbodyTest, TeleportedBodyStaysWhereCodePutIt) {
  Ground();
  GameObject* crate = Box("Crate", {0, 0.5f, 0});
  auto* rb = crate->AddComponent<Rigidbody>();
  // Let the crate settle first, so that it has live contacts with the ground when it is
  // teleported.
  Run(1.0f);
  ASSERT_NEAR(crate->GetTransform().Position().y, 0.5f, 0.02f);
  // Past a wall, as a respawn would: stale contacts must not pull it back.
  Box("Wall", {5, 1, 0}, {0.2f, 2, 4});
  crate->GetTransform().SetPosition({7, 0.5f, 0});
  Run(1.0f);
  EXPECT_NEAR(crate->GetTransform().Position().x, 7.0f, 0.01f);
  EXPECT_NEAR(crate->GetTransform().Position().y, 0.5f, 0.02f);
  // The body and the transform hold the pose separately; both must report the new place, or the
  // next step could write the old one back.
  EXPECT_NEAR(rb->Position().x, 7.0f, 0.01f);
  // The same through the body's own setter, moving it back in front of the wall.
  rb->SetPosition({3, 0.5f, 0});
  Run(0.5f);
  EXPECT_NEAR(crate->GetTransform().Position().x, 3.0f, 0.01f);
}

TEST_F(RigidbodyTest, KinematicBodyFollowsItsTransformAndItsParent) {
  GameObject* rig = GameObject::Create("Rig");
  GameObject* platform = Box("Platform", {0, 0, 0}, {4, 0.5f, 4});
  platform->GetTransform().SetParent(&rig->GetTransform());
  auto* kin = platform->AddComponent<Rigidbody>();
  kin->SetIsKinematic(true);
  // The platform's top is at 0.25 and the crate's underside at 0.51, so it drops a short way and
  // settles before the rig starts to move.
  GameObject* crate = Box("Crate", {0, 0.76f, 0}, Vector3(0.5f));
  crate->AddComponent<Rigidbody>();
  Run(0.5f);
  // The rig slides the platform along x at 1 m/s; friction carries the crate.
  for (int i = 0; i < 50; ++i) {
    rig->GetTransform().SetPosition({0.02f * static_cast<float>(i + 1), 0, 0});
    engine.Step(0.02f);
  }
  // The platform's own transform is never set in the loop; its body has to follow the move of its
  // parent, 50 * 0.02 = 1 m.
  EXPECT_NEAR(kin->Position().x, 1.0f, 1e-4f);
  EXPECT_GT(crate->GetTransform().Position().x, 0.8f);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({1.0f, -3, 1.8f}, Vec3::Up(), hit));
  EXPECT_EQ(hit.collider.Get(), platform->GetComponent<BoxCollider>());
}

TEST_F(RigidbodyTest, SyncTransformsShowsAMovedKinematicBodyToQueries) {
  GameObject* door = Box("Door", {0, 1, 0});
  door->AddComponent<Rigidbody>()->SetIsKinematic(true);
  engine.Step(0.02f);
  // No step runs between the move and the raycasts, so SyncTransforms alone has to bring the
  // door's collider to the new place and clear it from the old one.
  door->GetTransform().SetPosition({0, 1, 5});
  Physics::SyncTransforms();
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 10, 5}, Vec3::Down(), hit));
  EXPECT_EQ(hit.collider->Name(), "Door");
  EXPECT_FALSE(Physics::Raycast({0, 10, 0}, Vec3::Down()));
}

TEST_F(RigidbodyTest, KinematicMovePositionArrivesInTheNextStep) {
  GameObject* o = Box("Door", {0, 1, 0});
  auto* rb = o->AddComponent<Rigidbody>();
  rb->SetIsKinematic(true);
  rb->MovePosition({2, 1, 0});
  // MovePosition records a target and leaves the transform alone until the step. The step then
  // derives the velocity from the distance covered: 2 / 0.02 = 100.
  EXPECT_NEAR(o->GetTransform().Position().x, 0.0f, 1e-6f);
  engine.Step(0.02f);
  EXPECT_NEAR(o->GetTransform().Position().x, 2.0f, 1e-5f);
  EXPECT_NEAR(rb->Velocity().x, 100.0f, 0.1f);  // the move took one step
}

// Parents are written back before their children: a child written first would be
// carried off by its parent's write and drift from its own body.
TEST_F(RigidbodyTest, ABodyUnderAFallingBodyStaysWithItsOwnBody) {
  GameObject* pelvis = Ball("Pelvis", {0, 5, 0});
  pelvis->AddComponent<Rigidbody>();
  GameObject* thigh = Ball("Thigh", {2, 5, 0});
  thigh->GetTransform().SetParent(&pelvis->GetTransform());
  thigh->AddComponent<Rigidbody>();
  // Both bodies fall freely by the same 1.275 m and sit 2 m apart, too far to touch, so their
  // heights must agree.
  Run(0.5f);
  EXPECT_NEAR(thigh->GetTransform().Position().y, pelvis->GetTransform().Position().y, 1e-3f);
  EXPECT_LT(pelvis->GetTransform().Position().y, 4.0f);
}

TEST_F(RigidbodyTest, CollidersOnChildObjectsFormOneBody) {
  Ground();
  GameObject* root = GameObject::Create("Cart");
  root->GetTransform().SetPosition({0, 3, 0});
  auto* rb = root->AddComponent<Rigidbody>();
  GameObject* left = GameObject::Create("Left", &root->GetTransform());
  left->GetTransform().SetLocalPosition({-1, 0, 0});
  left->AddComponent<BoxCollider>();
  GameObject* right = GameObject::Create("Right", &root->GetTransform());
  right->GetTransform().SetLocalPosition({1, 0, 0});
  right->AddComponent<BoxCollider>();
  // The colliders sit on the children, yet they report the body of the parent straight away,
  // before any step has run.
  EXPECT_EQ(left->GetComponent<BoxCollider>()->AttachedRigidbody(), rb);
  EXPECT_EQ(right->GetComponent<BoxCollider>()->AttachedRigidbody(), rb);
  EXPECT_NEAR(rb->CenterOfMass().x, 0.0f, 1e-5f);
  Run(2.0f);
  // It lands flat on both boxes, the children riding along.
  EXPECT_NEAR(root->GetTransform().Position().y, 0.5f, 0.02f);
  EXPECT_NEAR(left->GetTransform().Position().x, -1.0f, 0.02f);
  EXPECT_NEAR(right->GetTransform().Position().y, 0.5f, 0.02f);
}

TEST_F(RigidbodyTest, ColliderReparentedUnderABodyJoinsItAtTheNextStep) {
  GameObject* root = GameObject::Create("Hand");
  root->GetTransform().SetPosition({0, 3, 0});
  auto* rb = root->AddComponent<Rigidbody>();
  rb->SetIsKinematic(true);
  GameObject* stone = Box("Stone", {5, 0.5f, 0});
  auto* box = stone->GetComponent<BoxCollider>();
  stone->GetTransform().SetParent(&root->GetTransform(), false);
  // Attachment after a reparent is picked up in the step, not in SetParent, so it is read after a
  // step in both directions.
  engine.Step(0.02f);
  EXPECT_EQ(box->AttachedRigidbody(), rb);
  stone->GetTransform().SetParent(nullptr);
  engine.Step(0.02f);
  EXPECT_EQ(box->AttachedRigidbody(), nullptr);
}

TEST_F(RigidbodyTest, CenterOfMassFollowsTheCollidersUntilSet) {
  GameObject* o = GameObject::Create("Body");
  // The box centre is offset before the body is added, so the body has to take its centre of mass
  // from the shape and not from the object's origin. The object stands unrotated at the origin,
  // which makes local and world values equal.
  o->AddComponent<BoxCollider>()->SetCenter({0, 1, 0});
  auto* rb = o->AddComponent<Rigidbody>();
  EXPECT_NEAR(rb->CenterOfMass().y, 1.0f, 1e-5f);
  EXPECT_NEAR(rb->WorldCenterOfMass().y, 1.0f, 1e-5f);
  rb->SetCenterOfMass({0, -0.5f, 0});
  EXPECT_NEAR(rb->WorldCenterOfMass().y, -0.5f, 1e-5f);
  // Moving the centre of mass does not move the object.
  EXPECT_NEAR(rb->Position().y, 0.0f, 1e-5f);
}

TEST_F(RigidbodyTest, SleepAndWakeUp) {
  auto* rb = Ball("Ball", {0, 10, 0})->AddComponent<Rigidbody>();
  rb->Sleep();
  EXPECT_TRUE(rb->IsSleeping());
  // Gravity is still on, so an awake ball would drop 1.275 m in this time; after WakeUp it does,
  // to about 8.7.
  Run(0.5f);
  EXPECT_NEAR(rb->GetTransform().Position().y, 10.0f, 1e-6f);
  rb->WakeUp();
  EXPECT_FALSE(rb->IsSleeping());
  Run(0.5f);
  EXPECT_LT(rb->GetTransform().Position().y, 9.0f);
}

TEST_F(RigidbodyTest, GravityCanChangeAndReachesSleepingBodies) {
  EXPECT_EQ(Physics::Gravity(), Vector3(0, -9.81f, 0));
  Box("Floor", {0, -0.5f, 0}, {10, 1, 10});
  GameObject* crate = Box("Crate", {0, 0.5f, 0});
  auto* rb = crate->AddComponent<Rigidbody>();
  auto* floating = Ball("Floating", {20, 5, 0})->AddComponent<Rigidbody>();
  floating->SetUseGravity(false);
  Run(3.0f);
  ASSERT_TRUE(rb->IsSleeping());
  // The crate sleeps, so a new gravity has to wake it or nothing would move. The other ball
  // ignores gravity and must stay put before and after the change.
  Physics::SetGravity({0, 9.81f, 0});
  Run(0.5f);
  EXPECT_GT(crate->GetTransform().Position().y, 1.0f);
  EXPECT_NEAR(floating->GetTransform().Position().y, 5.0f, 1e-5f);
}

TEST_F(RigidbodyTest, RemovingTheGroundColliderLetsTheBodyFall) {
  GameObject* ground = Box("Floor", {0, -0.5f, 0}, {10, 1, 10});
  GameObject* crate = Box("Crate", {0, 0.5f, 0});
  crate->AddComponent<Rigidbody>();
  Run(3.0f);  // long enough to fall asleep
  ASSERT_NEAR(crate->GetTransform().Position().y, 0.5f, 0.02f);
  // The crate sleeps on this collider, so its removal has to wake it; otherwise it would hang in
  // the air.
  Destroy(ground->GetComponent<BoxCollider>());
  Run(1.0f);
  EXPECT_LT(crate->GetTransform().Position().y, -1.0f);
}

TEST_F(RigidbodyTest, RemovingTheBodyLeavesAStaticCollider) {
  GameObject* crate = Box("Crate", {0, 5, 0});
  auto* rb = crate->AddComponent<Rigidbody>();
  Run(0.2f);
  Destroy(rb);  // at the end of this frame
  engine.Step(0.02f);
  // Read the height after the step that completes the deferred Destroy, since the body may still
  // fall during that step.
  float y = crate->GetTransform().Position().y;
  Run(1.0f);
  EXPECT_FLOAT_EQ(crate->GetTransform().Position().y, y);
  auto* box = crate->GetComponent<BoxCollider>();
  EXPECT_EQ(box->AttachedRigidbody(), nullptr);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 20, 0}, Vec3::Down(), hit));
  EXPECT_EQ(hit.collider.Get(), box);
  EXPECT_FALSE(hit.rigidbody);
}

TEST_F(RigidbodyTest, BodyAddedAfterItsColliderAdoptsIt) {
  Ground();
  GameObject* crate = Box("Crate", {0, 3, 0});
  auto* box = crate->GetComponent<BoxCollider>();
  EXPECT_EQ(box->AttachedRigidbody(), nullptr);
  auto* rb = crate->AddComponent<Rigidbody>();
  EXPECT_EQ(box->AttachedRigidbody(), rb);
  Run(2.0f);
  EXPECT_NEAR(crate->GetTransform().Position().y, 0.5f, 0.02f);
}

// A ragdoll's parts switch kind by the dozen in one frame; each switch must still end
// the contacts the other kind had, hold or free the body, and weigh it anew.
TEST_F(RigidbodyTest, ABodySwitchedKinematicAndBackHoldsThenFallsAndEndsItsContacts) {
  Box("Floor", {0, -0.5f, 0}, {10, 1, 10});
  GameObject* crate = Box("Crate", {0, 0.6f, 0});
  auto* rb = crate->AddComponent<Rigidbody>();
  auto* log = crate->AddComponent<Recorder>();
  Run(1.0f);
  ASSERT_EQ(log->Count("CollisionEnter:Floor"), 1);
  rb->SetIsKinematic(true);
  // Clear after the switch, so the counts below cover only what the kinematic body reports. The
  // exit arrives in the steps that follow, not inside SetIsKinematic.
  log->Clear();
  Run(0.5f);
  EXPECT_EQ(log->Count("CollisionExit:Floor"), 1);
  EXPECT_EQ(log->Count("CollisionStay:Floor"), 0);
  crate->GetTransform().SetPosition({0, 3, 0});
  Run(0.5f);
  EXPECT_FLOAT_EQ(crate->GetTransform().Position().y, 3.0f);

  rb->SetIsKinematic(false);
  Run(1.5f);
  EXPECT_NEAR(crate->GetTransform().Position().y, 0.5f, 0.02f);
  // The log was last cleared before the switch to kinematic, so this one enter is the second
  // landing.
  EXPECT_EQ(log->Count("CollisionEnter:Floor"), 1);

  // Born kinematic, its collider gave it no inertia yet: it gets it when it is freed,
  // and falls.
  GameObject* bone = GameObject::Create("Bone");
  bone->GetTransform().SetPosition({5, 5, 0});
  auto* held = bone->AddComponent<Rigidbody>();
  held->SetIsKinematic(true);
  bone->AddComponent<BoxCollider>();
  Run(0.1f);
  held->SetIsKinematic(false);
  EXPECT_NEAR(held->InertiaTensor().y, 1.0f / 6.0f, 1e-4f);  // m (a^2 + b^2) / 12
  held->SetAngularDrag(0.0f);
  // For the unit cube of mass 1 the inertia is 2 / 12 = 1/6, so an impulse of 1 gives 6 rad/s, and
  // with no angular drag the spin keeps that value for the whole run.
  held->AddTorque({0, 1, 0}, ForceMode::Impulse);
  Run(0.5f);
  EXPECT_NEAR(held->AngularVelocity().y, 6.0f, 1e-3f);
  EXPECT_LT(bone->GetTransform().Position().y, 4.0f);
}

TEST_F(RigidbodyTest, DeactivatedBodyKeepsStillAndResumes) {
  Ground();
  GameObject* ball = Ball("Ball", {0, 5, 0});
  ball->AddComponent<Rigidbody>();
  Run(0.3f);
  float y = ball->GetTransform().Position().y;
  // The ball is switched off in mid-air, near 4.5, so keeping still cannot be mistaken for resting
  // on the ground.
  ball->SetActive(false);
  Run(1.0f);
  EXPECT_FLOAT_EQ(ball->GetTransform().Position().y, y);
  ball->SetActive(true);
  Run(2.0f);
  EXPECT_NEAR(ball->GetTransform().Position().y, 0.5f, 0.02f);
}

}  // namespace
}  // namespace engine::test
