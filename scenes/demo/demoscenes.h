#pragma once
// A two-scene demo that shows the engine working without any game content:
// objects that move, a delayed call, a routine, a tween and a scene switch.
namespace scenes {
void RegisterDemoScenes();
}  // namespace scenes
