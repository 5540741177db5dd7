#pragma once
// A run that starts in one named scene. The developer's ad and service check scenes
// report to the ad hub as the game's pages do, so they start over the booted hub
// (build index 0), in place of the hub's own road to the menu; any other scene starts
// on its own.
#include <string>

namespace scenes {

void StartGameIn(const std::string& scene);

}  // namespace scenes
