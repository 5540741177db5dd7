/*
 * Checks the queue that brings service answers back on later frames. Post takes a frame count and
 * runs its function at the start of that later frame, keeping posting order within a frame; Defer
 * adds an owner that must still exist and needs a running engine.
 */
#include "platform/services/servicecallbacks.h"

#include <thread>

#include "servicesfixture.h"

namespace engine {
namespace {

class ServiceCallbacksTest : public testing::ServicesFixture {};

TEST_F(ServiceCallbacksTest, RunsAtTheFrameStartNFramesLaterInPostingOrder) {
  auto& callbacks = engine_.Service<ServiceCallbacks>();
  std::vector<std::pair<std::string, uint64_t>> ran;
  // The name is copied because the parameter is gone once record returns; ran is shared by
  // reference.
  auto record = [&](std::string name) { return [&ran, name] { ran.emplace_back(name, Time::FrameCount()); }; };
  Step();  // frame 1
  // Posted in frame 1, so this is due in frame 3 and runs after the later posts due in frame 2.
  callbacks.Post(2, record("two"));
  callbacks.Post(1, record("one"));
  callbacks.Post(0, record("zero means one"));
  callbacks.Post(-5, record("negative means one"));
  callbacks.Post(2, record("two again"));
  EXPECT_TRUE(ran.empty());
  Step(3);
  const std::vector<std::pair<std::string, uint64_t>> expected = {
      {"one", 2}, {"zero means one", 2}, {"negative means one", 2}, {"two", 3}, {"two again", 3}};
  EXPECT_EQ(ran, expected);
  EXPECT_EQ(callbacks.PendingCount(), 0u);
}

TEST_F(ServiceCallbacksTest, ACallbackThatPostsWaitsForALaterFrame) {
  auto& callbacks = engine_.Service<ServiceCallbacks>();
  uint64_t innerFrame = 0;
  callbacks.Post(1, [&] { callbacks.Post(1, [&] { innerFrame = Time::FrameCount(); }); });
  Step();
  EXPECT_EQ(innerFrame, 0u);
  Step();
  EXPECT_EQ(innerFrame, 2u);
}

TEST_F(ServiceCallbacksTest, DeferSkipsAnOwnerThatIsGone) {
  auto owner = std::make_shared<int>(1);
  int calls = 0;
  ServiceCallbacks::Defer(owner, 1, [&] { ++calls; });
  ServiceCallbacks::Defer(owner, 2, [&] { ++calls; });
  Step();
  // Defer must not keep the owner alive: it dies between the two due frames, so the second call is
  // dropped.
  owner.reset();
  Step();
  EXPECT_EQ(calls, 1);
}

TEST(ServiceCallbacksWithoutEngine, DeferDropsTheCallWithAWarning) {
  // This test uses no fixture, whose engine would otherwise be the current one.
  ASSERT_EQ(Engine::CurrentOrNull(), nullptr);
  Debug::SetQuiet(true);
  LogCapture log;
  auto owner = std::make_shared<int>(1);
  ServiceCallbacks::Defer(owner, 1, [] { FAIL() << "no frame should run this"; });
  EXPECT_TRUE(log.Contains("service callback dropped: no engine is running"));
}

}  // namespace
}  // namespace engine
