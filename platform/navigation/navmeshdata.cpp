/*
 * Holds one Detour navigation mesh together with the tile cache it is cut from. Init must succeed
 * before anything else is called; after it, layers go into the cache and are cut by BuildTiles, or
 * finished tiles go straight into the mesh. Obstacle requests queue up in the cache and mark
 * pending_, and ApplyObstacles then runs the cache until the affected tiles are cut again. Each
 * tile cut by the cache passes through TileMeshProcess, which sets the areas and flags that
 * queries filter on.
 */
#include "platform/navigation/navmeshdata.h"

#include <DetourAlloc.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourTileCache.h>
#include <DetourTileCacheBuilder.h>

#include <string>

#include "platform/core/log.h"
#include "platform/navigation/tilecompressor.h"

namespace engine {

// Gives cut polygons their area and flags: Recast's walkable area becomes area 0,
// which area masks select with bit 0.
class TileMeshProcess : public dtTileCacheMeshProcess {
 public:
  explicit TileMeshProcess(int maxPolys) : maxPolys_(maxPolys) {}
  void process(dtNavMeshCreateParams* params, unsigned char* polyAreas, unsigned short* polyFlags) override {
    if (params->polyCount > maxPolys_) {
      // Polygon ids of this tile would overflow their bits: leave the tile out whole.
      if (!reported_)
        Debug::LogError("navigation: a tile has " + std::to_string(params->polyCount) + " polygons, more than " +
                        std::to_string(maxPolys_) + "; it is left out (use a smaller tileSize)");
      // Set on the first oversized tile, so a mesh with many of them logs one line per
      // TileMeshProcess.
      reported_ = true;
      // Detour builds no tile data from zero polygons.
      params->polyCount = 0;
      return;
    }
    for (int i = 0; i < params->polyCount; ++i) {
      if (polyAreas[i] == DT_TILECACHE_WALKABLE_AREA) {
        polyAreas[i] = 0;
        polyFlags[i] = 1;
      } else {
        // Detour's standard query filter needs a shared flag bit, so a polygon with flags 0 is not
        // walked on.
        polyFlags[i] = 0;
      }
    }
  }

 private:
  int maxPolys_;
  bool reported_ = false;
};

NavMeshData::NavMeshData() : alloc_(std::make_unique<dtTileCacheAlloc>()), compressor_(std::make_unique<TileCompressor>()) {}

// The body runs before the members are destroyed, so the cache goes while the allocator,
// compressor and process it was given still exist. Both free functions accept null, which covers
// an Init that was not called or stopped halfway.
NavMeshData::~NavMeshData() {
  dtFreeTileCache(cache_);
  dtFreeNavMesh(mesh_);
}

bool NavMeshData::Init(const dtTileCacheParams& cache, const dtNavMeshParams& mesh) {
  // Created before the cache, which keeps the raw pointer. It takes the polygon limit from the
  // mesh parameters because that limit sizes the polygon ids.
  process_ = std::make_unique<TileMeshProcess>(mesh.maxPolys);
  cache_ = dtAllocTileCache();
  mesh_ = dtAllocNavMesh();
  if (!cache_ || !mesh_) return false;
  if (dtStatusFailed(cache_->init(&cache, alloc_.get(), compressor_.get(), process_.get()))) return false;
  return !dtStatusFailed(mesh_->init(&mesh));
}

bool NavMeshData::AddLayer(unsigned char* data, int size) {
  // With the free-data flag the cache owns the bytes once it accepts them; after a refusal they
  // are still ours, hence the dtFree below.
  if (dtStatusFailed(cache_->addTile(data, size, DT_COMPRESSEDTILE_FREE_DATA, nullptr))) {
    dtFree(data);
    return false;
  }
  return true;
}

bool NavMeshData::AddTile(unsigned char* data, int size) {
  if (dtStatusFailed(mesh_->addTile(data, size, DT_TILE_FREE_DATA, 0, nullptr))) {
    dtFree(data);
    return false;
  }
  return true;
}

// Each call cuts every layer stored at one grid position, so the layers must have been added
// first.
void NavMeshData::BuildTiles(int tilesX, int tilesZ) {
  for (int z = 0; z < tilesZ; ++z)
    for (int x = 0; x < tilesX; ++x) cache_->buildNavMeshTilesAt(x, z, mesh_);
}

int NavMeshData::TileCount() const {
  // The const pointer picks Detour's public getTile; the non-const overload is private. A slot
  // without a header is free and is not counted.
  const dtNavMesh* mesh = mesh_;
  int count = 0;
  for (int i = 0; i < mesh->getMaxTiles(); ++i)
    if (const dtMeshTile* t = mesh->getTile(i); t && t->header) ++count;
  return count;
}

int NavMeshData::PolygonCount() const {
  const dtNavMesh* mesh = mesh_;
  int count = 0;
  for (int i = 0; i < mesh->getMaxTiles(); ++i)
    if (const dtMeshTile* t = mesh->getTile(i); t && t->header) count += t->header->polyCount;
  return count;
}

// Runs one add request and returns its reference, or 0. The request is a callable so that the same
// one can be repeated after a full queue has been served.
template <class F>
ObstacleRef NavMeshData::Submit(F&& add) {
  dtObstacleRef ref = 0;
  dtStatus status = add(&ref);
  // A full queue means earlier requests were accepted, and each of those set pending_, so
  // ApplyObstacles does not return early here.
  if (dtStatusDetail(status, DT_BUFFER_TOO_SMALL)) {
    // The request queue is full: serve it, then ask again.
    ApplyObstacles();
    ref = 0;
    status = add(&ref);
  }
  if (dtStatusFailed(status) || ref == 0) return 0;
  pending_ = true;
  return ref;
}

ObstacleRef NavMeshData::AddBox(const Vector3& center, const Vector3& halfExtents, float yawRadians) {
  // Detour reads three consecutive floats from each pointer, so x, y and z must lie next to each
  // other in Vector3.
  return Submit([&](dtObstacleRef* ref) { return cache_->addBoxObstacle(&center.x, &halfExtents.x, yawRadians, ref); });
}

ObstacleRef NavMeshData::AddCylinder(const Vector3& bottom, float radius, float height) {
  return Submit([&](dtObstacleRef* ref) { return cache_->addObstacle(&bottom.x, radius, height, ref); });
}

void NavMeshData::Remove(ObstacleRef ref) {
  if (ref == 0) return;
  dtStatus status = cache_->removeObstacle(ref);
  if (dtStatusDetail(status, DT_BUFFER_TOO_SMALL)) {
    ApplyObstacles();
    status = cache_->removeObstacle(ref);
  }
  // Removal is only queued too: the hole closes at the next ApplyObstacles.
  if (!dtStatusFailed(status)) pending_ = true;
}

// The result tells whether requests were pending since the last call.
bool NavMeshData::ApplyObstacles() {
  if (!pending_) return false;
  pending_ = false;
  // One tile is re-cut per update; the bound only guards against a stuck cache.
  constexpr int kMaxUpdates = 1 << 16;
  bool upToDate = false;
  // Each update takes in queued requests or re-cuts a tile, and reports upToDate once neither is
  // left. The time step is zero because no time needs to pass for this.
  for (int i = 0; i < kMaxUpdates && !upToDate; ++i) cache_->update(0.0f, mesh_, &upToDate);
  return true;
}

}  // namespace engine
