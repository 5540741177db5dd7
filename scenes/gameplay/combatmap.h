#pragma once
// The combat map: ground, an outer wall, a town of buildings around a plaza with low
// walls, cover crates and a pond, all static colliders. The navigation mesh is built
// from them when the scene loads.
#include <vector>

#include "platform/core/core.h"

namespace scenes {

// Half the map's side, in metres; the outer wall stands there.
inline constexpr float kMapHalfSize = 200.0f;

// Paratroopers steer away from the buildings, which lie on this layer.
inline constexpr int kBuildingLayer = 31;

// Something to take cover behind: its centre and size.
struct CoverBlock {
  engine::Vector3 centre;
  engine::Vector3 size;
};
// The crates and the low walls of the map.
std::vector<CoverBlock> CoverBlocks();

// Returns the map's root object ("GraphicsMap").
engine::GameObject* BuildCombatMap();

}  // namespace scenes
