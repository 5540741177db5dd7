#pragma once
// The kit city's street grid: square blocks with a building each, two-lane roads between
// them on flat ground. Every size is a parameter, so the benchmark builds the big
// variants from the same code as the playable scene.
#include <vector>

#include "platform/core/mathf.h"

namespace scenes {

struct KitCitySize {
  int blocksX = 3;  // blocks along x
  int blocksZ = 3;  // blocks along z
  float blockSize = 40.0f;  // side of a block, sidewalk included
  float roadWidth = 12.0f;  // two lanes
  float sidewalk = 4.0f;    // between the kerb and the building
  // Path points of one block's traffic loop and pedestrian loop, per side.
  int trafficPointsPerSide = 3;
  int pedestrianPointsPerSide = 3;
  // Density slots of one block's traffic loop.
  int slotsPerLoop = 2;
  // Pooled cars: templates times cars per template.
  int carTemplates = 2;
  int carsPerTemplate = 9;
  // Pooled pedestrians: templates times copies per template.
  int pedestrianTemplates = 2;
  int pedestriansPerTemplate = 9;
  // Traffic cars farther than this from the camera are switched off.
  float carsWorkingDistance = 80.0f;
  // Complex lights at the crossings between blocks.
  bool lights = true;

  int Blocks() const { return blocksX * blocksZ; }
  int Cars() const { return carTemplates * carsPerTemplate; }
  int Pedestrians() const { return pedestrianTemplates * pedestriansPerTemplate; }
  int PathPoints() const { return Blocks() * 4 * (trafficPointsPerSide + pedestrianPointsPerSide); }
};

// Distance between two parallel road centre lines.
inline float KitCityPitch(const KitCitySize& size) { return size.blockSize + size.roadWidth; }

// Centre of block (i, j) on the ground.
engine::Vector3 KitCityBlockCentre(const KitCitySize& size, int i, int j);

// Centre of the crossing of road lines (i, j), i in [0, blocksX], j in [0, blocksZ].
engine::Vector3 KitCityCrossing(const KitCitySize& size, int i, int j);

// A loop around block (i, j), `offset` out from the block's edge (negative: inside it),
// clockwise seen from above, `perSide` points a side with the corners cut by `cut`.
std::vector<engine::Vector3> KitCityBlockLoop(const KitCitySize& size, int i, int j, float offset, int perSide,
                                              float cut);

// Lane centre of a traffic loop, out from the block's edge.
inline float KitCityLaneOffset(const KitCitySize& size) { return size.roadWidth * 0.25f; }
// Where the pedestrians walk, in from the block's edge.
inline float KitCityWalkInset(const KitCitySize& size) { return size.sidewalk * 0.5f; }

// Ground, buildings and the play area of the whole grid.
void BuildKitCityLayout(const KitCitySize& size);

}  // namespace scenes
