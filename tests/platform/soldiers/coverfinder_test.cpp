/*
 * Places cover points and walls round a fixed threat and asks CoverFinder for a point. A point
 * must be hidden from the threat, within reach, not too near the threat and not held by another
 * soldier; the nearest one left is taken and stays held until ReleaseCover.
 */
#include "tests/platform/soldiers/soldierfixture.h"

namespace soldiertest {
namespace {

class CoverFinderTest : public SoldierField {
 protected:
  CoverNode* Node(const Vector3& at, bool low = false) {
    GameObject* o = GameObject::Create("Cover");
    o->GetTransform().SetPosition(at);
    auto* node = o->AddComponent<CoverNode>();
    node->Isshort = low;
    return node;
  }
  const Vector3 threat_{0, 1.6f, 30};
};

TEST_F(CoverFinderTest, TheNearestFreePointHiddenFromTheThreatIsTaken) {
  Wall({10, 1, 20}, {4, 2, 0.5f});   // hides a point at (10, 0, 19)
  Wall({-3, 1, 10}, {4, 2, 0.5f});   // hides a point at (-3, 0, 9)
  CoverNode* open = Node({1, 0, 1});
  CoverNode* lowBehind = Node({-3, 0, 9}, true);
  CoverNode* farBehind = Node({10, 0, 19});
  CoverNode* tooFar = Node({-40, 0, 0});
  (void)tooFar;
  Soldier a = MakeSoldier("A", {0, 0, 0}, 2, {1}, [](Soldier& s) { s.root->AddComponent<CoverFinder>(); });
  Soldier b = MakeSoldier("B", {0, 0, 0}, 2, {1}, [](Soldier& s) { s.root->AddComponent<CoverFinder>(); });
  Step(2);
  Physics::SyncTransforms();
  auto* findA = a.root->GetComponent<CoverFinder>();
  auto* findB = b.root->GetComponent<CoverFinder>();
  EXPECT_FALSE(findA->IsHidden(*open, threat_, nullptr));
  // The open point is nearest at 1.4 m but in plain sight; of the two hidden ones, the low one is
  // 9.5 m away and the other 21.5 m.
  EXPECT_EQ(findA->FindCover(threat_, nullptr), lowBehind);
  EXPECT_EQ(findB->FindCover(threat_, nullptr), farBehind) << "a held point is not given twice";
  findA->ReleaseCover();
  EXPECT_EQ(findB->FindCover(threat_, nullptr), lowBehind) << "released, it is free again";
}

TEST_F(CoverFinderTest, APointRightUnderTheThreatIsNoCover) {
  Wall({0, 1, 27}, {4, 2, 0.5f});
  // The wall hides this point and the soldier is 6 m from it, but it lies just 4 m from the threat
  // along the ground.
  Node({0, 0, 26});
  Soldier a = MakeSoldier("A", {0, 0, 20}, 2, {1}, [](Soldier& s) { s.root->AddComponent<CoverFinder>(); });
  Step(2);
  Physics::SyncTransforms();
  EXPECT_EQ(a.root->GetComponent<CoverFinder>()->FindCover(threat_, nullptr), nullptr);
}

}  // namespace
}  // namespace soldiertest
