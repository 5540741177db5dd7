// Level-of-detail groups: a forced level stays inside the group's levels.
#include "platform/render/lodgroup.h"
#include "platform/render/meshrenderer.h"
#include "tests/platform/render/render_fixture.h"

namespace rendertest {
namespace {

using namespace engine;

TEST_F(RenderTest, AForcedLevelOutsideTheGroupReleasesTheForcing) {
  auto* group = Make("Tree")->AddComponent<LODGroup>();
  auto* high = Make("High")->AddComponent<MeshRenderer>();
  auto* low = Make("Low")->AddComponent<MeshRenderer>();
  group->SetLODs({{0.5f, {high}}, {0.1f, {low}}});
  ASSERT_EQ(group->LodCount(), 2);
  EXPECT_EQ(group->GetLODs()[1].renderers[0].Get(), low);
  struct Case {
    int asked, forced;
  };
  // Two levels make 0 and 1 valid, and -1 means nothing is forced. Asking for 2, one past the end,
  // gives -1.
  for (const Case& c : {Case{1, 1}, Case{0, 0}, Case{-1, -1}, Case{2, -1}, Case{-5, -1}}) {
    SCOPED_TRACE(c.asked);
    // Level 1 is forced first, so a bad request that was merely ignored would still read 1 and
    // fail.
    group->ForceLOD(1);
    group->ForceLOD(c.asked);
    EXPECT_EQ(group->ForcedLOD(), c.forced);
  }
  // Shrinking the list to one level takes away the forced index 1, so the forcing must go with it.
  group->ForceLOD(1);
  group->SetLODs({{0.5f, {high}}});
  EXPECT_EQ(group->ForcedLOD(), -1);
}

}  // namespace
}  // namespace rendertest
