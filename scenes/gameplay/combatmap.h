#pragma once
// The combat map: ground, an outer wall, a town of buildings around a plaza with low
// walls, cover crates and a pond, all static colliders. The navigation mesh is built
// from them when the scene loads.
#include "platform/core/core.h"

namespace scenes {

// Half the map's side, in metres; the outer wall stands there.
inline constexpr float kMapHalfSize = 200.0f;

// Returns the map's root object ("GraphicsMap").
engine::GameObject* BuildCombatMap();

}  // namespace scenes
