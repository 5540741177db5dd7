#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "physicsscene.h"
#include "platform/physics/memberlist.h"

namespace engine::test {
namespace {

struct Member {
  std::string name;
  int place = -1;
};

std::string Names(const MemberList<Member>& list) {
  std::string s;
  list.ForEach([&](Member& m) { s += m.name; });
  return s;
}

TEST(MemberListTest, MembersLeaveInAnyOrderAndTheRestKeepTheirJoiningOrder) {
  std::vector<Member> m{{"a"}, {"b"}, {"c"}, {"d"}, {"e"}, {"f"}};
  MemberList<Member> list(&Member::place);
  for (Member& x : m) list.Add(x);
  list.Remove(m[1]);
  list.Remove(m[4]);
  list.Remove(m[1]);  // twice is once
  EXPECT_EQ(Names(list), "acdf");
  list.Remove(m[0]);
  list.Remove(m[5]);  // more than half empty: the list closes up
  EXPECT_EQ(Names(list), "cd");
  EXPECT_EQ(m[2].place, 0);
  EXPECT_EQ(m[3].place, 1);
  list.Add(m[1]);
  list.Remove(m[2]);  // by its place after closing up
  EXPECT_EQ(Names(list), "db");
  EXPECT_EQ(list.Last(), &m[1]);
  list.Remove(m[1]);
  EXPECT_EQ(list.Last(), &m[3]);
  list.Remove(m[3]);
  EXPECT_EQ(list.Last(), nullptr);
  EXPECT_EQ(Names(list), "");
}

// Boxes moved by code wait in the sync's visit list; those destroyed or switched off
// before the step leave it and the service's list, so neither the sync nor a change of
// the rules visits them once they are gone, and the rest are found where they went.
TEST_F(PhysicsScene, CollidersThatLeaveBeforeTheSyncAreNotVisitedAndTheRestMove) {
  std::vector<GameObject*> boxes;
  for (int i = 0; i < 12; ++i) boxes.push_back(Box("Box" + std::to_string(i), {static_cast<float>(i) * 3.0f, 0, 0}));
  engine.Step(0.02f);
  for (GameObject* b : boxes) b->GetTransform().SetPosition(b->GetTransform().Position() + Vector3(0, 0, 10));
  for (int i = 0; i < 12; i += 3) engine.DestroyImmediate(boxes[static_cast<size_t>(i)]);
  for (int i = 1; i < 12; i += 3) boxes[static_cast<size_t>(i)]->SetActive(false);
  engine.Step(0.02f);
  Physics::IgnoreLayerCollision(8, 9);  // the rules change visits every collider left
  engine.Step(0.02f);
  for (int i = 0; i < 12; ++i) {
    SCOPED_TRACE(i);
    RaycastHit hit;
    const bool found = Physics::Raycast({static_cast<float>(i) * 3.0f, 5, 10}, {0, -1, 0}, hit);
    EXPECT_EQ(found, i % 3 == 2);
    if (found) {
      EXPECT_EQ(hit.collider->GetGameObject().Name(), "Box" + std::to_string(i));
    }
  }
  Physics::IgnoreLayerCollision(8, 9, false);
}

}  // namespace
}  // namespace engine::test
