#pragma once
// The kit's 3D level menu: world buttons for the level, the detail level and the
// difficulty in front of four camera stations, and the announcement text at the last.
namespace scenes {
inline constexpr int KitLevelMenuIndex = 4;
void BuildKitLevelMenuScene();
}  // namespace scenes
