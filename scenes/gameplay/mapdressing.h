#pragma once
// What the map carries besides its blocks, as a level author leaves it: theme props that
// come in one by one, trees with a fine and a "Low" body under a level-of-detail switch
// set to the low ones, street lamps whose lights come with them, fading scorch marks,
// and the soldier-point tool, parked off.
#include "platform/core/core.h"

namespace scenes {

inline constexpr const char* kThemeRoot = "Themeobjects";
inline constexpr const char* kTreesRoot = "Trees";
inline constexpr const char* kPointTool = "AIpointtool";
inline constexpr const char* kSitPointTemplate = "AIpointSit";
inline constexpr const char* kStandPointTemplate = "AIpointStand";

void RegisterMapDressingTemplates();
void BuildMapDressing(engine::Transform* map);

}  // namespace scenes
