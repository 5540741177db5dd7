// The resource store: templates loaded by name over frames.
#include "platform/core/resources.h"

#include "tests/platform/core/core_fixture.h"

namespace coretest {
namespace {

using namespace engine;

// Checks how many frame ends a load by name takes and what its request reports on the way. The
// fixture registers House with an empty builder, so that one name is known and others are not.
// Each test keeps the shared request and polls it between frames.
class ResourcesTest : public CoreTest {
 protected:
  ResourcesTest() {
    Templates::Register("House", [](GameObject&) {});
  }
};

TEST_F(ResourcesTest, ALoadMadeDuringAFrameIsDoneWhenTheNextOneStarts) {
  std::shared_ptr<ResourceRequest> house, nothing;
  bool doneInFrame = true;
  MakeProbe("Loader")->onUpdate = [&](Probe&) {
    // The hook runs in each update, so this guard keeps the load to one request.
    if (house) return;
    house = Resources::LoadAsync("House");
    nothing = Resources::LoadAsync("Nowhere");
    // This has to be read inside the update: once Pump returns, the end of that frame has already
    // finished the load.
    doneInFrame = house->IsDone();
  };
  Pump();
  ASSERT_TRUE(house);
  EXPECT_FALSE(doneInFrame);
  EXPECT_TRUE(house->IsDone());
  EXPECT_EQ(house->Asset(), "House");
  EXPECT_EQ(house->Progress(), 1.0f);
  EXPECT_TRUE(nothing->IsDone()) << "a name the store does not hold still finishes";
  EXPECT_EQ(nothing->Asset(), "");
}

TEST_F(ResourcesTest, LoadsTakeTheirFrameEndsAndReportProgress) {
  // A negative count is stored as 0, and with 0 the request is done as soon as it is made.
  const struct {
    int asked, frames;
  } cases[] = {{3, 3}, {1, 1}, {0, 0}, {-2, 0}};
  for (const auto& c : cases) {
    Resources::SetLoadFrames(c.asked);
    EXPECT_EQ(Resources::LoadFrames(), c.frames);
    auto request = Resources::LoadAsync("House");  // between frames: the next frame end counts first
    float progress = 0.0f;
    // For 3 frames this runs twice with the request unfinished and its progress rising, and the
    // Pump after the loop finishes it.
    for (int i = 1; i < c.frames; ++i) {
      Pump();
      EXPECT_FALSE(request->IsDone()) << c.asked << " after " << i;
      EXPECT_GT(request->Progress(), progress);
      progress = request->Progress();
    }
    if (c.frames > 0) Pump();
    EXPECT_TRUE(request->IsDone()) << c.asked;
    EXPECT_EQ(request->Asset(), "House");
  }
}

TEST_F(ResourcesTest, EachEngineKeepsItsOwnLoadTime) {
  Resources::SetLoadFrames(4);
  {
    // While the inner engine lives the static calls go to it and see its default of 1; when it is
    // destroyed they go back to the fixture's engine and its 4.
    Engine other;
    EXPECT_EQ(Resources::LoadFrames(), 1);
  }
  EXPECT_EQ(Resources::LoadFrames(), 4);
}

}  // namespace
}  // namespace coretest
