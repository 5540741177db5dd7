#pragma once
// A built navigation mesh: the Detour tiles, and the tile cache that keeps each
// tile's voxel layers so carving obstacles can re-cut the tiles they touch.
#include <cstdint>
#include <memory>

#include "platform/core/mathf.h"

class dtNavMesh;
class dtTileCache;
struct dtTileCacheParams;
struct dtNavMeshParams;
struct dtTileCacheAlloc;

namespace engine {

class TileCompressor;
class TileMeshProcess;

using ObstacleRef = uint32_t;  // 0: none

class NavMeshData {
 public:
  NavMeshData();
  ~NavMeshData();
  NavMeshData(const NavMeshData&) = delete;
  NavMeshData& operator=(const NavMeshData&) = delete;

  // Empty storage for the given sizes; false if Detour refuses them.
  bool Init(const dtTileCacheParams& cache, const dtNavMeshParams& mesh);
  // Takes ownership of one compressed layer (it is freed even when refused).
  bool AddLayer(unsigned char* data, int size);
  // Takes ownership of one finished navigation tile, as stored (freed even when refused).
  bool AddTile(unsigned char* data, int size);
  // Cuts the navigation tiles of every stored layer.
  void BuildTiles(int tilesX, int tilesZ);

  dtNavMesh* Mesh() const { return mesh_; }
  const dtTileCache* Cache() const { return cache_; }
  int TileCount() const;
  int PolygonCount() const;

  // Obstacles take effect at the next ApplyObstacles. 0 when the pool is full.
  ObstacleRef AddBox(const Vector3& center, const Vector3& halfExtents, float yawRadians);
  ObstacleRef AddCylinder(const Vector3& bottom, float radius, float height);
  void Remove(ObstacleRef ref);
  // Re-cuts the tiles touched since the last call; true if any was re-cut.
  bool ApplyObstacles();

 private:
  template <class F>
  ObstacleRef Submit(F&& add);

  std::unique_ptr<dtTileCacheAlloc> alloc_;
  std::unique_ptr<TileCompressor> compressor_;
  std::unique_ptr<TileMeshProcess> process_;
  dtTileCache* cache_ = nullptr;
  dtNavMesh* mesh_ = nullptr;
  bool pending_ = false;
};

}  // namespace engine
