#pragma once
// The game's scenes by build index, and the templates they instantiate.
#include <string>
#include <vector>

namespace scenes {

inline constexpr int kAdHubSceneIndex = 0;
inline constexpr int kLoaderSceneIndex = 1;
inline constexpr const char* kLoaderSceneName = "1_Loader";

// Registers build indexes 0.. with their names and builders, the object templates,
// and plugs the saved economy into the reward path.
void RegisterGameScenes();

// The scenes from which the autopilot comes to a level (or a match) and home, which ends
// its run: the boot's road. The login scene on its own, the rigs and the developer's check
// pages lead to no level.
const std::vector<std::string>& ScenesOnTheLevelRoad();
// Whether a run started in `scene` ("": build index 0) is on that road.
bool AutopilotReachesLevelFrom(const std::string& scene);

}  // namespace scenes
