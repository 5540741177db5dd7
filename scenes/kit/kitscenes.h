#pragma once
// The kit's scenes, registered in the kit's own build list (never in the game's).
namespace scenes {
void RegisterKitScenes();
}  // namespace scenes
