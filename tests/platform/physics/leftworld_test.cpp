// Colliders that code moved and then destroyed leave the sync's visit list with the
// world: their memory is released at the end of a frame without a physics step, and the
// next sync visits only those still there.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "physicsscene.h"

namespace engine::test {
namespace {

using LeftWorldTest = PhysicsScene;

TEST_F(LeftWorldTest, ADestroyedColliderIsNotVisitedByTheSyncAfterItsRelease) {
  std::vector<GameObject*> boxes;
  for (int i = 0; i < 8; ++i) boxes.push_back(Box("Box" + std::to_string(i), {static_cast<float>(i) * 3.0f, 0, 0}));
  engine.Step(0.02f);
  for (GameObject* b : boxes) b->GetTransform().SetPosition(b->GetTransform().Position() + Vector3(0, 0, 10));
  for (size_t i = 0; i < boxes.size(); i += 2) engine.DestroyImmediate(boxes[i]);
  engine.Step(0.005f);  // less than a physics step: the frame ends, the destroyed are released
  engine.Step(0.02f);   // the sync
  for (size_t i = 0; i < boxes.size(); ++i) {
    SCOPED_TRACE(i);
    RaycastHit hit;
    const bool found = Physics::Raycast({static_cast<float>(i) * 3.0f, 5, 10}, {0, -1, 0}, hit);
    EXPECT_EQ(found, i % 2 == 1);
    if (found) {
      EXPECT_EQ(hit.collider->GetGameObject().Name(), "Box" + std::to_string(i));
    }
  }
}

}  // namespace
}  // namespace engine::test
