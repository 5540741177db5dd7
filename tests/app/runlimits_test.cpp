// The limit of a run given none: a minute, or the long one of a road the autopilot
// plays to its own end. Only the game's boot road leads the autopilot to a level; every
// registered scene is in the table, so a new one has to say which it is.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

#include "app/runner.h"
#include "platform/core/core.h"
#include "scenes/game/gamescenes.h"

namespace {

TEST(RunLimits, OnlyTheBootRoadLeadsTheAutopilotToALevel) {
  const std::map<std::string, bool> reachesLevel{
      {"0_AdManager", true},        {"1_Loader", true},     {"Login_scene", false},
      {"Menu", true},               {"2-GamePlay", true},   {"WeaponRig", false},
      {"RigOrbitRange", false},     {"MenuSample", false},  {"LevelSelectionSample", false},
      {"UpgradeSample", false},     {"InGameSample", false}, {"AdsCheckPage", false},
  };
  engine::Debug::SetQuiet(true);
  engine::Engine engine;
  scenes::RegisterGameScenes();
  EXPECT_TRUE(scenes::AutopilotReachesLevelFrom("")) << "build index 0";
  size_t seen = 0;
  for (const auto& [index, entry] : engine.SceneRegistry()) {
    SCOPED_TRACE(entry.name);
    const auto expected = reachesLevel.find(entry.name);
    ASSERT_NE(expected, reachesLevel.end()) << "a registered scene missing from the table";
    EXPECT_EQ(scenes::AutopilotReachesLevelFrom(entry.name), expected->second);
    ++seen;
  }
  EXPECT_EQ(seen, reachesLevel.size());
}

TEST(RunLimits, OnlyAnAutopilotRunWithoutALimitGetsTheLongOne) {
  struct Case {
    const char* name;
    bool endsItself;
    bool autopilot;
    const char* script;
    std::optional<long long> frames;
    std::optional<double> seconds;
    std::optional<double> limit;  // the run's --seconds afterwards
  };
  const Case cases[] = {
      {"the autopilot's road", true, true, "", {}, {}, 900.0},
      {"a road that does not end", false, true, "", {}, {}, {}},
      {"a script plays", true, true, "input.txt", {}, {}, {}},
      {"nobody plays", true, false, "", {}, {}, {}},
      {"frames given", true, true, "", 10, {}, {}},
      {"seconds given", true, true, "", {}, 5.0, 5.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    app::RunOptions options;
    options.autopilot = c.autopilot;
    options.inputScript = c.script;
    options.frames = c.frames;
    options.seconds = c.seconds;
    app::LimitRunThatEndsItself(options, c.endsItself, app::limits::kLevelSeconds);
    EXPECT_EQ(options.seconds, c.limit);
  }
}

}  // namespace
