#include "platform/physics/joints.h"

#include <gtest/gtest.h>

#include "physicsscene.h"

namespace engine::test {
namespace {

using JointTest = PhysicsScene;

TEST_F(JointTest, FixedJointToTheWorldHoldsABodyUp) {
  GameObject* lamp = Box("Lamp", {0, 5, 0}, Vector3(0.3f));
  lamp->AddComponent<Rigidbody>();
  lamp->AddComponent<FixedJoint>();
  Run(2.0f);
  EXPECT_NEAR(lamp->GetTransform().Position().y, 5.0f, 0.01f);
}

TEST_F(JointTest, FixedJointKeepsTwoBodiesTogether) {
  Ground();
  GameObject* a = Box("A", {0, 3, 0});
  a->AddComponent<Rigidbody>();
  GameObject* b = Box("B", {1.5f, 3, 0});
  auto* rbB = b->AddComponent<Rigidbody>();
  auto* joint = a->AddComponent<FixedJoint>();
  joint->SetConnectedBody(rbB);
  Run(3.0f);
  // They landed as one piece, 1.5 m apart and level.
  Vector3 pa = a->GetTransform().Position(), pb = b->GetTransform().Position();
  EXPECT_NEAR(Vec3::Distance(pa, pb), 1.5f, 0.02f);
  EXPECT_NEAR(pa.y, 0.5f, 0.03f);
  EXPECT_NEAR(pb.y, 0.5f, 0.03f);
}

struct TwistCase {
  float spin;   // radians per second about the joint's axis, held against the limit
  float angle;  // where the limit stops it, degrees
};

class TwistTest : public PhysicsScene, public ::testing::WithParamInterface<TwistCase> {};

TEST_P(TwistTest, TwistStopsAtTheLowAndHighLimits) {
  GameObject* bar = Box("Bar", {0, 5, 0}, {1, 0.2f, 0.2f});
  auto* rb = bar->AddComponent<Rigidbody>();
  rb->SetUseGravity(false);
  auto* joint = bar->AddComponent<CharacterJoint>();
  joint->SetAxis({1, 0, 0});
  joint->SetLowTwistLimit(-10.0f);
  joint->SetHighTwistLimit(60.0f);
  engine.Step(0.02f);
  for (int i = 0; i < 100; ++i) {
    rb->SetAngularVelocity({GetParam().spin, 0, 0});
    engine.Step(0.02f);
  }
  EXPECT_NEAR(Vec3::SignedAngle(Vec3::Up(), bar->GetTransform().Up(), Vec3::Right()), GetParam().angle, 1.5f);
}

INSTANTIATE_TEST_SUITE_P(Limits, TwistTest, ::testing::Values(TwistCase{5.0f, 60.0f}, TwistCase{-5.0f, -10.0f}));

// A two-bone limb hanging from a fixed shoulder by character joints.
class RagdollTest : public PhysicsScene {
 protected:
  RagdollTest() {
    shoulder = Box("Shoulder", {0, 5, 0}, Vector3(0.2f));
    auto* anchor = shoulder->AddComponent<Rigidbody>();
    anchor->SetIsKinematic(true);
    upper = Bone("Upper", {0.5f, 5, 0}, anchor);
    lower = Bone("Lower", {1.5f, 5, 0}, upper->GetComponent<Rigidbody>());
  }
  // A 1 m bone along x whose joint sits at its near end.
  GameObject* Bone(const char* name, const Vector3& centre, Rigidbody* parent) {
    GameObject* bone = Box(name, centre + Vector3(0.5f, 0, 0), {0.9f, 0.2f, 0.2f});
    bone->AddComponent<Rigidbody>();
    auto* joint = bone->AddComponent<CharacterJoint>();
    joint->SetConnectedBody(parent);
    joint->SetAnchor({-0.5f, 0, 0});
    joint->SetAxis({1, 0, 0});
    joint->SetSwing1Limit(60.0f);
    joint->SetSwing2Limit(60.0f);
    return bone;
  }
  Vector3 NearEnd(GameObject* bone) { return bone->GetTransform().TransformPoint({-0.5f, 0, 0}); }
  Vector3 FarEnd(GameObject* bone) { return bone->GetTransform().TransformPoint({0.5f, 0, 0}); }

  GameObject* shoulder;
  GameObject* upper;
  GameObject* lower;
};

TEST_F(RagdollTest, LimbHangsWithItsJointsHeldTogether) {
  Run(3.0f);
  // The ends stay joined while the limb swings down under gravity.
  EXPECT_NEAR(Vec3::Distance(NearEnd(upper), {0.5f, 5, 0}), 0.0f, 0.05f);
  EXPECT_NEAR(Vec3::Distance(FarEnd(upper), NearEnd(lower)), 0.0f, 0.05f);
  EXPECT_LT(FarEnd(lower).y, 4.5f);
  // No bend past the swing limit between the two bones (plus solver give).
  Vector3 a = upper->GetTransform().Right(), b = lower->GetTransform().Right();
  EXPECT_LT(Vec3::Angle(a, b), 65.0f);
}

TEST_F(RagdollTest, SwitchesBetweenKinematicAndSimulated) {
  Run(0.5f);
  auto* ru = upper->GetComponent<Rigidbody>();
  auto* rl = lower->GetComponent<Rigidbody>();
  // Animated: the bones hold whatever pose their transforms get.
  ru->SetIsKinematic(true);
  rl->SetIsKinematic(true);
  Vector3 held = lower->GetTransform().Position();
  Run(1.0f);
  EXPECT_NEAR(Vec3::Distance(lower->GetTransform().Position(), held), 0.0f, 1e-4f);
  lower->GetTransform().SetPosition(held + Vector3(0, 0.2f, 0));
  Run(0.1f);
  EXPECT_NEAR(lower->GetTransform().Position().y, held.y + 0.2f, 1e-4f);
  // Ragdoll again: gravity takes over and the joints still hold.
  ru->SetIsKinematic(false);
  rl->SetIsKinematic(false);
  Run(2.0f);
  EXPECT_LT(lower->GetTransform().Position().y, held.y);
  EXPECT_NEAR(Vec3::Distance(NearEnd(upper), {0.5f, 5, 0}), 0.0f, 0.05f);
  EXPECT_NEAR(Vec3::Distance(FarEnd(upper), NearEnd(lower)), 0.0f, 0.05f);
}

TEST_F(RagdollTest, JointedBonesDoNotCollideWithEachOther) {
  // The bones overlap at the elbow; were they colliding they would be pushed apart.
  lower->GetComponent<BoxCollider>()->SetSize({1.2f, 0.2f, 0.2f});
  Run(2.0f);
  EXPECT_NEAR(Vec3::Distance(FarEnd(upper), NearEnd(lower)), 0.0f, 0.05f);
}

TEST_F(RagdollTest, AJointWaitsForItsConnectedBody) {
  upper->SetActive(false);
  Run(1.0f);
  // The lower bone falls freely: its connected body is out of the world.
  EXPECT_LT(lower->GetTransform().Position().y, 0.0f);
}

}  // namespace
}  // namespace engine::test
