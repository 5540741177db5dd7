#pragma once
// The combat scene's authored per-level values, one entry per level of the mission
// grid: the kill target, the soldiers of the level and their health by level - 1, the
// cash of a first clear by the level number itself. Where the helicopter starts is the
// drop route's.
#include <vector>

namespace scenes {

struct LevelTables {
  std::vector<int> targets;
  std::vector<int> enemies;
  std::vector<int> health;
  std::vector<int> rewards;  // one more entry than levels; entry 0 is never read
};

const LevelTables& AuthoredLevelTables();

}  // namespace scenes
