#pragma once
// The kit's wave arena: open ground with a navigation mesh, two heroes to switch
// between, a wave handler and four respawners of 15 enemies each, one per wave.
namespace scenes {
inline constexpr int KitWaveArenaIndex = 3;
inline constexpr int KitArenaEnemiesPerRespawner = 15;
void BuildKitWaveArena();
}  // namespace scenes
