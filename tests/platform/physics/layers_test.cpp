/*
 * Checks which colliders meet, as decided by a matrix of layer pairs and by ignores set on single
 * pairs of colliders. The tests set a rule, run the simulation and read the outcome from heights.
 * The floors have their top at y = 0, so a 0.5 m ball that meets one rests at 0.5, and one that
 * passes through drops below 0.
 */
#include <gtest/gtest.h>

#include "physicsscene.h"

namespace engine::test {
namespace {

using LayerTest = PhysicsScene;

TEST_F(LayerTest, IgnoredLayersPassThroughEachOther) {
  GameObject* floor = Box("Floor", {0, -0.5f, 0}, {10, 1, 10});
  floor->SetLayer(9);
  GameObject* ghost = Ball("Ghost", {0, 2, 0});
  ghost->SetLayer(8);
  ghost->AddComponent<Rigidbody>();
  GameObject* solid = Ball("Solid", {3, 2, 0});
  solid->SetLayer(8);
  solid->AddComponent<Rigidbody>();
  // Set as (9, 8) and read back as (8, 9): the order of the layers does not matter.
  Physics::IgnoreLayerCollision(9, 8);
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(8, 9));
  Physics::IgnoreCollision(*solid->GetComponent<Collider>(), *floor->GetComponent<Collider>(), false);
  Run(1.0f);
  EXPECT_LT(ghost->GetTransform().Position().y, -1.0f);
  EXPECT_LT(solid->GetTransform().Position().y, -1.0f);  // the matrix wins; no pair says otherwise
}

TEST_F(LayerTest, IgnoringAtRunTimeDropsAContactAlreadyMade) {
  GameObject* floor = Box("Floor", {0, -0.5f, 0}, {10, 1, 10});
  GameObject* ball = Ball("Ball", {0, 0.5f, 0});
  ball->AddComponent<Rigidbody>();
  auto* bystander = Ball("Bystander", {4, 0.5f, 0})->AddComponent<Rigidbody>();
  // Both balls must come to rest first: the floor contact has to exist for the ignore to drop it,
  // and the bystander has to be asleep for its later check to mean anything.
  Run(3.0f);
  ASSERT_NEAR(ball->GetTransform().Position().y, 0.5f, 0.02f);
  ASSERT_TRUE(bystander->IsSleeping());
  Physics::IgnoreCollision(*ball->GetComponent<Collider>(), *floor->GetComponent<Collider>());
  EXPECT_TRUE(Physics::GetIgnoreCollision(*floor->GetComponent<Collider>(), *ball->GetComponent<Collider>()));
  // Only the pair's own bodies wake: a city's worth of resting bodies stays asleep.
  EXPECT_FALSE(ball->GetComponent<Rigidbody>()->IsSleeping());
  EXPECT_TRUE(bystander->IsSleeping());
  Run(0.5f);
  EXPECT_LT(ball->GetTransform().Position().y, 0.0f);
  // Made to collide again, it lands on the next thing below.
  Box("Catch", {0, -5.5f, 0}, {10, 1, 10});
  Physics::IgnoreCollision(*ball->GetComponent<Collider>(), *floor->GetComponent<Collider>(), false);
  Run(2.0f);
  // The catch's top is at -5.5 + 0.5 = -5, so the ball's centre rests at -4.5.
  EXPECT_NEAR(ball->GetTransform().Position().y, -4.5f, 0.05f);
}

TEST_F(LayerTest, ChangingAnObjectsLayerTakesEffect) {
  GameObject* floor = Box("Floor", {0, -0.5f, 0}, {10, 1, 10});
  floor->SetLayer(9);
  Physics::IgnoreLayerCollision(8, 9);
  GameObject* ball = Ball("Ball", {0, 0.5f, 0});
  ball->AddComponent<Rigidbody>();
  Run(3.0f);
  ASSERT_NEAR(ball->GetTransform().Position().y, 0.5f, 0.02f);
  ball->SetLayer(8);
  Run(0.5f);
  EXPECT_LT(ball->GetTransform().Position().y, 0.0f);
}

TEST_F(LayerTest, CompoundChildrenAreFilteredOneByOne) {
  Box("Floor", {0, -0.5f, 0}, {10, 1, 10})->SetLayer(9);
  Physics::IgnoreLayerCollision(8, 9);
  GameObject* body = GameObject::Create("Body");
  body->GetTransform().SetPosition({0, 2, 0});
  body->AddComponent<Rigidbody>();
  // The lower part passes through the floor; the upper, wider part does not.
  GameObject* low = GameObject::Create("Low", &body->GetTransform());
  low->GetTransform().SetLocalPosition({0, -1, 0});
  low->AddComponent<BoxCollider>()->SetSize({0.5f, 1, 0.5f});
  low->SetLayer(8);
  GameObject* high = GameObject::Create("High", &body->GetTransform());
  high->AddComponent<BoxCollider>()->SetSize({2, 1, 2});
  Run(2.0f);
  // Had the lower box met the floor, its underside 1.5 m below the body would hold the body at
  // 1.5. As it passes through, the body sinks until the upper box's underside, 0.5 below, lands.
  EXPECT_NEAR(body->GetTransform().Position().y, 0.5f, 0.03f);
}

TEST_F(LayerTest, LayersOutsideTheRangeAreRefused) {
  LogCapture log;
  Physics::IgnoreLayerCollision(3, 40);
  EXPECT_TRUE(log.ContainsPart("between 0 and 31"));
  // The refused call leaves no rule behind, neither for the pair it named nor for a valid pair of
  // layer 3.
  EXPECT_FALSE(Physics::GetIgnoreLayerCollision(3, 40));
  EXPECT_FALSE(Physics::GetIgnoreLayerCollision(3, 4));
}

}  // namespace
}  // namespace engine::test
