#pragma once
// The kit's city: a grid of blocks with two-way roads, traffic cars riding loops around
// the blocks with lights at the crossings, pedestrians on the sidewalks, and, in the
// playable scene, the hero with the kit HUD on the first block's sidewalk.
#include "platform/core/mathf.h"
#include "scenes/kit/kitcitylayout.h"

namespace scenes {

inline constexpr int KitCitySceneIndex = 7;
inline constexpr const char* KitCitySceneName = "KitCity";

// Where the hero starts: the west sidewalk of the first block, facing north.
engine::Vector3 KitCityHeroStart(const KitCitySize& size);

// The city of that size without hero, HUD or camera (the benchmark brings its own).
void BuildKitCity(const KitCitySize& size);
// The playable scene.
void BuildKitCityScene();

}  // namespace scenes
