// Time as game code reads it: scaled and unscaled clocks, time scale, fixed step,
// frame count and real time.
#include "tests/platform/core/core_fixture.h"

namespace coretest {
namespace {

using namespace engine;

// The first three numbers are the input and the rest the expected clocks. All are exact binary
// fractions, which is why the test can compare floats with EXPECT_EQ.
struct ClockCase {
  const char* name;
  float timeScale;
  float dt;
  int frames;
  float delta;
  float time;
  float unscaledTime;
};

class Clocks : public CoreTest, public ::testing::WithParamInterface<ClockCase> {};

TEST_P(Clocks, ScaledAndUnscaledClocksAdvanceAsTheTimeScaleSays) {
  const ClockCase& c = GetParam();
  Time::SetTimeScale(c.timeScale);
  Pump(c.frames, c.dt);
  EXPECT_EQ(Time::DeltaTime(), c.delta);
  EXPECT_EQ(Time::UnscaledDeltaTime(), c.dt);
  EXPECT_EQ(Time::GameTime(), c.time);
  EXPECT_EQ(Time::GameTimeAsDouble(), static_cast<double>(c.time));
  EXPECT_EQ(Time::UnscaledTime(), c.unscaledTime);
  // Real time follows the pumped frame times here, not the wall clock, so it equals the unscaled
  // time.
  EXPECT_EQ(Time::RealtimeSinceStartup(), c.unscaledTime);
  EXPECT_EQ(Time::FrameCount(), static_cast<uint64_t>(c.frames));
  EXPECT_EQ(Time::TimeScale(), c.timeScale);
}

// In Slow, 0.25 times 0.5 gives a delta of 0.125, and four frames make 0.5 of game time against
// 1.0 unscaled. Stopped still gathers 2.0 unscaled over its eight frames.
INSTANTIATE_TEST_SUITE_P(Time, Clocks,
                         ::testing::Values(ClockCase{"Normal", 1.0f, 0.25f, 4, 0.25f, 1.0f, 1.0f},
                                           ClockCase{"Slow", 0.5f, 0.25f, 4, 0.125f, 0.5f, 1.0f},
                                           ClockCase{"Fast", 4.0f, 0.125f, 2, 0.5f, 1.0f, 0.25f},
                                           ClockCase{"Stopped", 0.0f, 0.25f, 8, 0.0f, 0.0f, 2.0f}),
                         [](const auto& i) { return std::string(i.param.name); });

TEST_F(CoreTest, ANegativeTimeScaleStopsTime) {
  Time::SetTimeScale(-2.0f);
  EXPECT_EQ(Time::TimeScale(), 0.0f);
  Pump(2);
  EXPECT_EQ(Time::GameTime(), 0.0f);
  // Two frames at the fixture's default step of 0.25.
  EXPECT_EQ(Time::UnscaledTime(), 0.5f);
}

TEST_F(CoreTest, ANegativeFrameTimeCountsAsZero) {
  Pump(1, -1.0f);
  EXPECT_EQ(Time::GameTime(), 0.0f);
  EXPECT_EQ(Time::UnscaledDeltaTime(), 0.0f);
  // The frame still counts, though it adds no time.
  EXPECT_EQ(Time::FrameCount(), 1u);
}

TEST_F(CoreTest, TheFixedStepIsWritable) {
  Time::SetFixedDeltaTime(0.05f);
  EXPECT_EQ(Time::FixedDeltaTime(), 0.05f);
  Probe* p = MakeProbe("P");
  Pump(1, 0.25f);
  // A frame of 0.25 holds five steps of 0.05. After the change to 0.125 the next one adds two,
  // which makes seven.
  EXPECT_EQ(p->fixedUpdates, 5);
  EXPECT_FLOAT_EQ(Time::FixedTime(), 0.25f);
  Time::SetFixedDeltaTime(0.125f);
  Pump(1, 0.25f);
  EXPECT_EQ(p->fixedUpdates, 7);
}

TEST_F(CoreTest, TheFrameCountCountsSteps) {
  EXPECT_EQ(Time::FrameCount(), 0u);
  uint64_t seen = 0;
  Probe* p = MakeProbe("P");
  // The count goes up before Update runs, so the third update already reads 3.
  p->onUpdate = [&](Probe&) { seen = Time::FrameCount(); };
  Pump(3);
  EXPECT_EQ(seen, 3u);
  EXPECT_EQ(Time::FrameCount(), 3u);
}

}  // namespace
}  // namespace coretest
