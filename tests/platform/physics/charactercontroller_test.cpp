/*
 * Puts a CharacterController into small scenes and checks where it ends up, whether it is
 * grounded, which sides it touched and what it reported. Tests drive it either by Walk, which
 * repeats an engine step and a SimpleMove, or by a single Move with an exact displacement.
 * Expected positions come from the geometry: a surface less the capsule's radius, with the skin
 * width as a gap or a tolerance.
 */
#include <gtest/gtest.h>

#include "physicsscene.h"

namespace engine::test {
namespace {

// A walker of the default size (2 m tall, 0.5 m radius, step offset 0.3 m, slope
// limit 45 degrees) standing with its feet at the transform.
class ControllerTest : public PhysicsScene {
 protected:
  CharacterController* Walker(const Vector3& feet) {
    GameObject* o = GameObject::Create("Walker");
    o->GetTransform().SetPosition(feet);
    auto* cc = o->AddComponent<CharacterController>();
    // Half the 2 m height, so the capsule spans 0 to 2 m above the transform and Position().y
    // reads as the height of the feet.
    cc->SetCenter({0, 1, 0});
    return cc;
  }
  void Walk(CharacterController* cc, const Vector3& speed, float seconds) {
    // Rounded, because a float quotient such as 0.6 / 0.02 may fall just below 30 and a bare cast
    // would then lose a frame.
    int frames = static_cast<int>(std::lround(seconds / 0.02f));
    for (int i = 0; i < frames; ++i) {
      // The step comes before the move, so the flags and position a test reads afterwards are
      // those of the last SimpleMove.
      engine.Step(0.02f);
      cc->SimpleMove(speed);
    }
  }
};

TEST_F(ControllerTest, StandsOnTheGround) {
  Ground();
  // Starts half a metre up with no speed asked for: only the fall that SimpleMove adds can bring
  // it down to the ground.
  CharacterController* cc = Walker({0, 0.5f, 0});
  Walk(cc, Vector3(0.0f), 1.0f);
  EXPECT_TRUE(cc->IsGrounded());
  EXPECT_TRUE(Has(cc->Flags(), CollisionFlags::Below));
  float y = cc->GetTransform().Position().y;
  EXPECT_GE(y, -1e-3f);
  EXPECT_LE(y, cc->SkinWidth() + 1e-3f);
}

struct StepCase {
  float height;
  bool climbs;
};

class StepTest : public ControllerTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(StepTest, ClimbsStepsUpToTheStepOffsetOnly) {
  Ground();
  float h = GetParam().height;
  // Centred at half its height, the step rests on the ground. It reaches to x = 6, as far as 2 m/s
  // for 3 s can go, so a walker that climbs ends on top.
  Box("Step", {4, h / 2, 0}, {4, h, 4});  // its near face at x = 2
  CharacterController* cc = Walker({0, 0, 0});
  Walk(cc, {2, 0, 0}, 3.0f);
  Vector3 p = cc->GetTransform().Position();
  if (GetParam().climbs) {
    EXPECT_GT(p.x, 4.0f);
    EXPECT_NEAR(p.y, h, cc->SkinWidth() + 0.01f);
    EXPECT_TRUE(cc->IsGrounded());
  } else {
    // The position is the capsule's axis, so a blocked walker stops one radius before the face: 2
    // - 0.5 = 1.5.
    EXPECT_NEAR(p.x, 2.0f - cc->Radius(), cc->SkinWidth() + 0.02f);
    EXPECT_NEAR(p.y, 0.0f, cc->SkinWidth() + 0.01f);
    EXPECT_TRUE(Has(cc->Flags(), CollisionFlags::Sides));
  }
}

// 0.25 and 0.35 lie on either side of the 0.3 m step offset.
INSTANTIATE_TEST_SUITE_P(Heights, StepTest,
                         ::testing::Values(StepCase{0.1f, true}, StepCase{0.25f, true}, StepCase{0.35f, false},
                                           StepCase{0.6f, false}));

// A long ramp rising along +x at `degrees`, its surface through the origin.
GameObject* Ramp(float degrees) {
  GameObject* ramp = GameObject::Create("Ramp");
  ramp->GetTransform().SetRotation(Quat::Euler(0, 0, degrees));
  // The offset is turned with the ramp, so the centre lies half the thickness below the surface
  // along its normal. An unturned offset would raise the surface at the origin: by 0.5 m at 60
  // degrees.
  ramp->GetTransform().SetPosition(ramp->GetTransform().Rotation() * Vector3(0, -0.5f, 0));
  ramp->AddComponent<BoxCollider>()->SetSize({80, 1, 10});
  return ramp;
}

struct SlopeCase {
  float degrees;
  bool grounded;
};

class SlopeTest : public ControllerTest, public ::testing::WithParamInterface<SlopeCase> {};

TEST_P(SlopeTest, GroundedOnlyOnSlopesWithinTheLimit) {
  Ramp(GetParam().degrees);
  CharacterController* cc = Walker({0, 0.3f, 0});
  Walk(cc, Vector3(0.0f), 0.6f);
  EXPECT_EQ(cc->IsGrounded(), GetParam().grounded);
  // Uphill is +x, so a slide shows as a negative x.
  float x = cc->GetTransform().Position().x;
  if (GetParam().grounded)
    EXPECT_NEAR(x, 0.0f, 0.05f);  // it stays put
  else
    EXPECT_LT(x, -0.2f);  // it slides down
}

INSTANTIATE_TEST_SUITE_P(Angles, SlopeTest,
                         ::testing::Values(SlopeCase{0.0f, true}, SlopeCase{20.0f, true}, SlopeCase{40.0f, true},
                                           SlopeCase{55.0f, false}, SlopeCase{70.0f, false}));

TEST_F(ControllerTest, WalksUpAGentleSlopeButNotASteepOne) {
  Ground();
  GameObject* gentle = Ramp(20.0f);
  // The ramp now leaves the ground at x = 2. Six metres along x would climb about 4 * tan(20) =
  // 1.46 m, so a height of 1 m allows for some loss on the way.
  gentle->GetTransform().SetPosition(gentle->GetTransform().Position() + Vector3(2, 0, 0));
  CharacterController* cc = Walker({0, 0, 0});
  Walk(cc, {2, 0, 0}, 3.0f);
  EXPECT_GT(cc->GetTransform().Position().y, 1.0f);
  EXPECT_TRUE(cc->IsGrounded());

  Destroy(gentle);
  GameObject* steep = Ramp(60.0f);
  // A separate lane: the ramp is 10 m wide and covers z = 15 to 25, away from the first walker,
  // which is still in the scene.
  steep->GetTransform().SetPosition(steep->GetTransform().Position() + Vector3(2, 0, 20));
  CharacterController* other = Walker({0, 0, 20});
  Walk(other, {2, 0, 0}, 3.0f);
  EXPECT_LT(other->GetTransform().Position().y, 0.35f);
  EXPECT_LT(other->GetTransform().Position().x, 2.0f);
}

TEST_F(ControllerTest, SlidesAlongAWall) {
  Ground();
  Box("Wall", {0, 1, 2.5f}, {20, 2, 1});  // its face at z = 2
  CharacterController* cc = Walker({0, 0, 0});
  // Unhindered, this goes 4 m along each axis; the wall takes only the z part.
  Walk(cc, {2, 0, 2}, 2.0f);
  Vector3 p = cc->GetTransform().Position();
  EXPECT_NEAR(p.z, 2.0f - cc->Radius(), cc->SkinWidth() + 0.02f);
  EXPECT_GT(p.x, 3.0f);  // most of the sideways motion survives the wall
  EXPECT_TRUE(Has(cc->Flags(), CollisionFlags::Sides));
  EXPECT_TRUE(cc->IsGrounded());
}

TEST_F(ControllerTest, CeilingSetsAbove) {
  Ground();
  // The underside is at 2.5 m and the head at 2 m above the feet, so a 1 m rise is cut to 0.5 m
  // less the skin.
  Box("Roof", {0, 2.6f, 0}, {4, 0.2f, 4});
  CharacterController* cc = Walker({0, 0.01f, 0});
  engine.Step(0.02f);
  CollisionFlags flags = cc->Move({0, 1, 0});
  EXPECT_TRUE(Has(flags, CollisionFlags::Above));
  EXPECT_NEAR(cc->GetTransform().Position().y, 0.5f - cc->SkinWidth(), 0.02f);
}

TEST_F(ControllerTest, ReportsEachColliderItHits) {
  GameObject* ground = Ground();
  Box("Wall", {2.5f, 1, 0}, {1, 2, 4});
  CharacterController* cc = Walker({0, 0.02f, 0});
  auto* log = cc->GetGameObject().AddComponent<Recorder>();
  engine.Step(0.02f);
  cc->Move({0, -0.1f, 0});
  ASSERT_EQ(log->controllerHits.size(), 1u);
  const ControllerColliderHit& h = log->controllerHits[0];
  EXPECT_EQ(h.collider.Get(), ground->GetComponent<Collider>());
  EXPECT_EQ(h.controller.Get(), cc);
  EXPECT_EQ(h.GetGameObject(), ground);
  EXPECT_GT(h.normal.y, 0.99f);
  EXPECT_NEAR(h.moveDirection.y, -1.0f, 1e-5f);
  // Drops the first landing, so the counts below belong to the second move alone.
  log->Clear();
  // Runs into the wall's face at x = 2 while pressing down, so one move meets both colliders and
  // must report each once.
  cc->Move({3, -0.1f, 0});
  EXPECT_EQ(log->Count("ControllerHit:Wall"), 1);
  EXPECT_EQ(log->Count("ControllerHit:Ground"), 1);
}

TEST_F(ControllerTest, WalksThroughOnlyTheBodyPartsItsLayerIgnores) {
  Ground();
  Physics::IgnoreLayerCollision(0, 9);
  GameObject* body = GameObject::Create("Body");
  body->AddComponent<Rigidbody>()->SetIsKinematic(true);
  // The first wall is on an ignored layer, the second is not: one body, two parts.
  GameObject* ghost = Box("Ghost", {2, 1, 0}, {0.2f, 2, 4});
  ghost->GetTransform().SetParent(&body->GetTransform());
  ghost->SetLayer(9);
  Box("Solid", {4, 1, 0}, {0.2f, 2, 4})->GetTransform().SetParent(&body->GetTransform());
  CharacterController* cc = Walker({0, 0.02f, 0});
  engine.Step(0.02f);
  cc->Move({6, 0, 0});  // one long stride: no depenetration between the walls
  // The solid wall's near face is at 4 - 0.1 = 3.9; stopping at the ghost would leave x near 1.4.
  EXPECT_NEAR(cc->GetTransform().Position().x, 3.9f - cc->Radius() - cc->SkinWidth(), 0.01f);
}

TEST_F(ControllerTest, VelocityIsTheMoveOverTheFrame) {
  Ground();
  CharacterController* cc = Walker({0, 0, 0});
  Walk(cc, {3, 0, 0}, 0.5f);
  // Each frame covers 0.06 m in 0.02 s.
  EXPECT_NEAR(cc->Velocity().x, 3.0f, 0.01f);
  EXPECT_NEAR(cc->Velocity().y, 0.0f, 0.05f);
}

TEST_F(ControllerTest, IsAColliderForRaysAndBodies) {
  Ground();
  CharacterController* cc = Walker({0, 0, 0});
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({-5, 1, 0}, {1, 0, 0}, hit));
  EXPECT_EQ(hit.collider.Get(), cc);
  EXPECT_NEAR(hit.point.x, -0.5f, 1e-3f);
  // A falling crate lands on its head.
  GameObject* crate = Box("Crate", {0, 4, 0}, Vector3(0.5f));
  crate->AddComponent<Rigidbody>();
  Run(2.0f);
  // The head at 2 m plus half the crate's 0.5 m side.
  EXPECT_NEAR(crate->GetTransform().Position().y, 2.25f, 0.03f);
}

TEST_F(ControllerTest, PushesOutOfACrateDroppedIntoIt) {
  Ground();
  CharacterController* cc = Walker({0, 0, 0});
  engine.Step(0.02f);
  Box("Crate", {0.7f, 1, 0}, Vector3(0.5f));  // overlaps the capsule by 0.05 m
  Physics::SyncTransforms();
  // The move has no sideways part, so a change in x can only come from the push out of the
  // overlap.
  cc->Move({0, -0.01f, 0});
  EXPECT_LT(cc->GetTransform().Position().x, -0.04f);
}

TEST_F(ControllerTest, MovingWhileDisabledIsAnError) {
  CharacterController* cc = Walker({0, 0, 0});
  cc->SetEnabled(false);
  // Captures from here on, so it has to exist before the Move that logs.
  LogCapture log;
  EXPECT_EQ(cc->Move({1, 0, 0}), CollisionFlags::None);
  EXPECT_TRUE(log.Contains("CharacterController.Move called on inactive controller"));
  EXPECT_EQ(cc->GetTransform().Position().x, 0.0f);
}

TEST_F(ControllerTest, TinyMovesAreIgnored) {
  Ground();
  CharacterController* cc = Walker({0, 0, 0});
  cc->SetMinMoveDistance(0.01f);
  // Half the minimum distance. The comparison below is exact because the move is dropped whole,
  // not shortened.
  cc->Move({0.005f, 0, 0});
  EXPECT_EQ(cc->GetTransform().Position().x, 0.0f);
}

}  // namespace
}  // namespace engine::test
