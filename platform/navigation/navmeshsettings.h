#pragma once
// How the navigation mesh is voxelised: the agent it is built for and the grid.
namespace engine {

struct NavMeshSettings {
  float agentRadius = 0.5f;  // walls keep this far from agent centres
  float agentHeight = 2.0f;  // clearance an agent needs under ceilings
  float maxClimb = 0.4f;     // step height an agent walks up
  float maxSlope = 45.0f;    // degrees; steeper triangles are not walkable
  float cellSize = 0.2f;     // horizontal voxel size
  float cellHeight = 0.1f;   // vertical voxel size
  int tileSize = 128;        // voxels per tile side, 16..200
  int maxObstacles = 1024;   // carving obstacles at once; more are not carved
  int layerMask = ~0;        // physics layers whose static colliders are walked on
};

}  // namespace engine
