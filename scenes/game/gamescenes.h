#pragma once
// The game's scenes by build index, and the templates they instantiate.
namespace scenes {

inline constexpr int kAdHubSceneIndex = 0;
inline constexpr int kLoaderSceneIndex = 1;
inline constexpr const char* kLoaderSceneName = "1_Loader";

// Registers build indexes 0.. with their names and builders, the object templates,
// and plugs the saved economy into the reward path.
void RegisterGameScenes();

}  // namespace scenes
