// A body that switches between kinematic and dynamic while it and what rests on it are
// asleep: the switch wakes both, so a freed body falls and its load with it, even when
// code moves the body from under the load in the same frame, and a held one still
// carries its load.
#include <gtest/gtest.h>

#include "physicsscene.h"

namespace engine::test {
namespace {

using KindSwitchTest = PhysicsScene;

TEST_F(KindSwitchTest, ASwitchWakesTheBodyAndWhatRestsOnIt) {
  const struct {
    const char* name;
    bool kinematicBefore;
    float baseY;  // a held base hangs in the air; a free one stands on the floor
    bool movedAway;  // placed elsewhere by code in the frame it was freed
  } cases[] = {
      {"held, then freed", true, 3.0f, false},
      {"held, then freed and moved away", true, 3.0f, true},
      {"free, then held", false, 0.5f, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* floor = Box("Floor", {0, -0.5f, 0}, {10, 1, 10});
    GameObject* base = Box("Base", {0, c.baseY, 0});
    auto* held = base->AddComponent<Rigidbody>();
    held->SetIsKinematic(c.kinematicBefore);
    GameObject* top = Box("Top", {0, c.baseY + 1.0f, 0});
    auto* load = top->AddComponent<Rigidbody>();
    // A held base wakes what touches it until it rests itself, two seconds in; the load
    // rests two seconds after that.
    for (int i = 0; i < 500 && !(held->IsSleeping() && load->IsSleeping()); ++i) engine.Step(0.02f);
    ASSERT_TRUE(held->IsSleeping());
    ASSERT_TRUE(load->IsSleeping());
    ASSERT_NEAR(top->GetTransform().Position().y, c.baseY + 1.0f, 0.02f);

    held->SetIsKinematic(!c.kinematicBefore);
    // Gone from under its load before the step: no contact is left to wake the load.
    if (c.movedAway) base->GetTransform().SetPosition({3, c.baseY, 0});
    engine.Step(0.02f);
    EXPECT_FALSE(held->IsSleeping());
    EXPECT_FALSE(load->IsSleeping());
    Run(2.0f);
    if (c.kinematicBefore) {
      EXPECT_NEAR(base->GetTransform().Position().y, 0.5f, 0.05f) << "the freed base fell to the floor";
      EXPECT_NEAR(top->GetTransform().Position().y, c.movedAway ? 0.5f : 1.5f, 0.05f) << "and its load fell too";
    } else {
      EXPECT_NEAR(top->GetTransform().Position().y, 1.5f, 0.02f) << "the held base still carries its load";
    }
    engine.DestroyImmediate(floor);
    engine.DestroyImmediate(base);
    engine.DestroyImmediate(top);
  }
}

}  // namespace
}  // namespace engine::test
