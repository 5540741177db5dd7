#pragma once
// The kit's scenes, registered in the kit's own build list (never in the game's).
#include <ostream>
#include <string>

namespace scenes {
void RegisterKitScenes();
// One line per kit scene: its build index and name.
int PrintKitScenes(std::ostream& out);
// The build index of the playable kit scene of that name (empty: the first one), or -1.
int KitTourSceneIndex(const std::string& name);
// Why the autopilot cannot play the kit scene of that name, or "" when it can.
std::string KitSceneRefusal(const std::string& name);
// Boots the kit at index 0 as every run does; the scene connector's first load then
// goes to the kit scene of that name instead of the menu.
void StartKitIn(const std::string& name);
}  // namespace scenes
