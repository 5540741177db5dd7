// The device's calendar in an unpaced run: it moves with the frames played, so a slow
// or loaded machine reads the same dates as a fast one.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "app/runner.h"
#include "platform/core/core.h"
#include "platform/services/wallclock.h"

namespace {

using namespace engine;

TEST(RunCalendar, AnUnpacedRunsCalendarMovesByTheFramesPlayed) {
  Debug::SetQuiet(true);
  std::string dir = (std::filesystem::temp_directory_path() / "iq-calendar-XXXXXX").string();
  ASSERT_NE(::mkdtemp(dir.data()), nullptr);
  std::vector<WallClock::TimePoint> seen;
  const app::RunContent content{[] { SceneManager::Register(0, "Boot", [] { GameObject::Create("BootRoot"); }); },
                                [&seen] { seen.push_back(WallClock::Now()); }};
  app::RunOptions options;
  options.frames = 121;
  options.dataDir = dir;
  app::Run(options, content);
  std::filesystem::remove_all(dir);
  ASSERT_EQ(seen.size(), 121u);
  EXPECT_EQ(std::chrono::duration_cast<std::chrono::milliseconds>(seen.back() - seen.front()).count(), 2000);
}

}  // namespace
