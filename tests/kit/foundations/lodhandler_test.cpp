/*
 * Checks when the handler forces a detail level on the LOD groups and when it leaves them to
 * choose, by moving the main camera up and down.
 */
#include "kit/foundations/lodhandler.h"

#include "kitfixture.h"
#include "platform/render/camera.h"
#include "platform/render/meshrenderer.h"

namespace {

using namespace engine;
using QVX::Basics::LODHandler;

// The thresholds fall from level to level (1/2, 1/3, 1/4 and so on), each with a renderer of its
// own.
LODGroup* GroupOf(int levels) {
  GameObject* o = GameObject::Create("Group" + std::to_string(levels));
  auto* group = o->AddComponent<LODGroup>();
  std::vector<LOD> lods;
  for (int i = 0; i < levels; ++i) lods.push_back({1.0f / static_cast<float>(i + 2), {o->AddComponent<MeshRenderer>()}});
  group->SetLODs(lods);
  return group;
}

class LODHandlerTest : public KitTest {};

// Above 60 the forced level is 3 or the group's last, so two levels give 1. A forced level of -1
// means the group chooses for itself.
TEST_F(LODHandlerTest, AboveTheFlyingHeightEveryGroupTakesLevelThreeOrItsLast) {
  GameObject* eye = GameObject::Create("Eye");
  eye->SetTag("MainCamera");
  eye->AddComponent<Camera>();
  LODGroup* four = GroupOf(4);
  LODGroup* two = GroupOf(2);
  auto* handler = GameObject::Create("LOD")->AddComponent<LODHandler>();
  struct Case {
    float height;
    int four, two;
  };
  // Exactly at the flying height the groups still choose for themselves.
  for (const Case& c : {Case{60.0f, -1, -1}, Case{60.5f, 3, 1}, Case{10.0f, -1, -1}}) {
    SCOPED_TRACE(c.height);
    eye->GetTransform().SetPosition({0, c.height, 0});
    Frames(1);
    EXPECT_EQ(four->ForcedLOD(), c.four);
    EXPECT_EQ(two->ForcedLOD(), c.two);
  }
  // Manual mode forces its index even though the camera is now low.
  handler->manualMode = true;
  handler->desiredLODIndex = 1;
  Frames(1);
  EXPECT_EQ(four->ForcedLOD(), 1);
  EXPECT_EQ(LODHandler::Singleton.Get(), handler);
}

}  // namespace
