#pragma once
// A whole run of the game for a benchmark: from build index 0 on the data folder, with
// the autopilot told by `choose` what to play (a level or an online world) and `onFrame`
// called before every frame, for at most 900 game seconds.
#include <functional>
#include <string>

#include "app/runner.h"
#include "scenes/game/autopilot.h"
#include "scenes/game/gamescenes.h"

namespace bench {

inline app::RunResult PlayGame(const std::string& dataDir, const std::function<void()>& choose,
                               const std::function<void()>& onFrame) {
  app::RunOptions options;
  options.dataDir = dataDir;
  options.seconds = 900.0;
  options.seed = 1;
  scenes::ResetAutopilot();
  choose();
  return app::Run(options, {scenes::RegisterGameScenes, onFrame});
}

}  // namespace bench
