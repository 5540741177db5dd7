#pragma once
// A flat test ground with the kit's hero, its camera and the scene objects the hero
// talks to (key bindings, scene configuration, HUD, kill counters, play-area bounds).
namespace scenes {
inline constexpr int KitTestSceneIndex = 2;
void BuildKitTestScene();
}  // namespace scenes
