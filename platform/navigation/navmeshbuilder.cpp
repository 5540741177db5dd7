/*
 * Turns loose triangles into the tiled data of a navigation mesh. Build checks the settings, drops
 * unusable triangles, lays a grid of tiles over the rest and lists for each tile the triangles
 * that touch it. Worker threads voxelise the tiles with Recast into compressed layers, which are
 * then handed to NavMeshData to become Detour tiles. The workers share the grid, triangles and
 * lists read-only and write to separate slots. Until the handover the layers are raw memory held
 * here, so each early return after voxelising has to free them.
 */
#include "platform/navigation/navmeshbuilder.h"

#include <DetourAlloc.h>
#include <DetourCommon.h>
#include <DetourNavMesh.h>
#include <DetourTileCache.h>
#include <DetourTileCacheBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>
#include <system_error>
#include <thread>
#include <vector>

#include "platform/core/log.h"
#include "platform/navigation/tilecompressor.h"

namespace engine {

namespace {

// Tile and polygon ids share 22 bits of a 32-bit polygon reference (the rest is salt).
constexpr int kIdBits = 22;
// At 14 bits for tiles, 8 of the 22 remain for polygons, or 256 per tile.
constexpr int kMaxTileBits = 14;
// Bounds the grid before a list is allocated for each of its tiles. The count of layers has its
// own, lower limit.
constexpr int kMaxTiles = 1 << 20;
constexpr float kMaxSimplificationError = 1.3f;
constexpr int kMaxWorkers = 8;

// cs and ch are the cell's width and height in world units, and min and max are world positions.
// The other sizes count cells, vertically in steps of ch.
struct Grid {
  float cs = 0, ch = 0;
  int tileSize = 0, border = 0;
  int walkableHeight = 0, walkableClimb = 0, walkableRadius = 0;
  Vector3 min{0}, max{0};
  int tilesX = 0, tilesZ = 0;
  float TileWorld() const { return static_cast<float>(tileSize) * cs; }
};

// The triangles that can be built: indices in range, finite, not degenerate.
struct Soup {
  // Holds every input vertex, used or not, so that the triangle indices stay valid unchanged. The
  // bounds below cover accepted triangles only, so a stray vertex cannot stretch the grid.
  std::vector<float> verts;
  std::vector<int> tris;
  std::vector<unsigned char> areas;
  Vector3 min{std::numeric_limits<float>::max()};
  Vector3 max{std::numeric_limits<float>::lowest()};
  // Counts bad indices, non-finite corners and an incomplete last triangle. Degenerate triangles
  // are dropped without being counted.
  int skipped = 0;
};

bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

Soup MakeSoup(const NavMeshGeometry& geometry, float maxSlope) {
  Soup soup;
  const auto& vs = geometry.vertices;
  const auto& is = geometry.indices;
  const int count = static_cast<int>(vs.size());
  soup.verts.reserve(vs.size() * 3);
  for (const Vector3& v : vs) soup.verts.insert(soup.verts.end(), {v.x, v.y, v.z});
  // Winding is not trusted: a triangle is walkable when it is flat enough either way up.
  const float walkableCos = std::cos(maxSlope * Mathf::Deg2Rad);
  for (size_t i = 0; i + 2 < is.size(); i += 3) {
    const int a = is[i], b = is[i + 1], c = is[i + 2];
    if (a < 0 || b < 0 || c < 0 || a >= count || b >= count || c >= count) {
      ++soup.skipped;
      continue;
    }
    const Vector3 &va = vs[static_cast<size_t>(a)], &vb = vs[static_cast<size_t>(b)], &vc = vs[static_cast<size_t>(c)];
    if (!Finite(va) || !Finite(vb) || !Finite(vc)) {
      ++soup.skipped;
      continue;
    }
    const Vector3 n = glm::cross(vb - va, vc - va);
    const float len = glm::length(n);
    // Written as a negation so that a NaN length is dropped as well.
    if (!(len > 1e-12f)) continue;
    soup.tris.insert(soup.tris.end(), {a, b, c});
    // The ratio is the cosine of the slope. With a limit of 45 degrees (0.707) a 30 degree slope
    // (0.866) is walkable. Steeper triangles are kept with a null area because they still block
    // the way.
    soup.areas.push_back(std::fabs(n.y) / len >= walkableCos ? RC_WALKABLE_AREA : RC_NULL_AREA);
    for (const Vector3* v : {&va, &vb, &vc}) {
      soup.min = glm::min(soup.min, *v);
      soup.max = glm::max(soup.max, *v);
    }
  }
  if (is.size() % 3 != 0) ++soup.skipped;
  return soup;
}

// The smallest number of bits whose power of two is at least v: 1 gives 0, 5 gives 3, 8 gives 3.
int NextPow2Bits(int v) {
  int bits = 0;
  while ((1 << bits) < v) ++bits;
  return bits;
}

// Does not own its memory: data was allocated by Detour, and copying the struct copies only the
// pointer.
struct LayerBlob {
  unsigned char* data;
  int size;
};

// Rasterises one tile (with its border) and appends its walkable layers.
void BuildTile(const Grid& g, const Soup& soup, const std::vector<int>& triIds, int tx, int tz, rcContext& ctx,
               TileCompressor& compressor, std::vector<LayerBlob>& out) {
  std::vector<int> tris;
  std::vector<unsigned char> areas;
  tris.reserve(triIds.size() * 3);
  areas.reserve(triIds.size());
  for (int t : triIds) {
    const size_t k = static_cast<size_t>(t);
    tris.insert(tris.end(), {soup.tris[k * 3], soup.tris[k * 3 + 1], soup.tris[k * 3 + 2]});
    areas.push_back(soup.areas[k]);
  }

  // The border surrounds the tile on both sides, so 64 cells with a border of 5 are voxelised as
  // 74. Filtering and erosion then see the geometry beyond the edge, and neighbouring tiles agree
  // along it.
  const int size = g.tileSize + g.border * 2;
  const float tw = g.TileWorld();
  float bmin[3] = {g.min.x + tx * tw - g.border * g.cs, g.min.y, g.min.z + tz * tw - g.border * g.cs};
  float bmax[3] = {bmin[0] + size * g.cs, g.max.y, bmin[2] + size * g.cs};

  std::unique_ptr<rcHeightfield, decltype(&rcFreeHeightField)> hf(rcAllocHeightfield(), &rcFreeHeightField);
  // A failed step leaves this tile without layers; the other tiles are still built.
  if (!hf || !rcCreateHeightfield(&ctx, *hf, size, size, bmin, bmax, g.cs, g.ch)) return;
  const int nverts = static_cast<int>(soup.verts.size() / 3);
  if (!rcRasterizeTriangles(&ctx, soup.verts.data(), nverts, tris.data(), areas.data(),
                            static_cast<int>(areas.size()), *hf, g.walkableClimb))
    return;
  // The order matters: this filter makes low steps walkable, while the next two only take
  // walkability away. Run last, it could restore spans they had rejected.
  rcFilterLowHangingWalkableObstacles(&ctx, g.walkableClimb, *hf);
  rcFilterLedgeSpans(&ctx, g.walkableHeight, g.walkableClimb, *hf);
  rcFilterWalkableLowHeightSpans(&ctx, g.walkableHeight, *hf);

  std::unique_ptr<rcCompactHeightfield, decltype(&rcFreeCompactHeightfield)> chf(rcAllocCompactHeightfield(),
                                                                                 &rcFreeCompactHeightfield);
  if (!chf || !rcBuildCompactHeightfield(&ctx, g.walkableHeight, g.walkableClimb, *hf, *chf)) return;
  // The compact copy is all that is needed from here on, so the larger field is released early to
  // lower each worker's peak memory.
  hf.reset();
  // Pulls the walkable area back by the agent's radius, so the agent's centre may go right up to
  // the mesh edge.
  if (g.walkableRadius > 0 && !rcErodeWalkableArea(&ctx, g.walkableRadius, *chf)) return;

  std::unique_ptr<rcHeightfieldLayerSet, decltype(&rcFreeHeightfieldLayerSet)> lset(rcAllocHeightfieldLayerSet(),
                                                                                     &rcFreeHeightfieldLayerSet);
  // A layer stores one height per cell, so floors above one another are split into separate
  // layers. The border is cut off here.
  if (!lset || !rcBuildHeightfieldLayers(&ctx, *chf, g.border, g.walkableHeight, *lset)) return;

  for (int i = 0; i < lset->nlayers; ++i) {
    const rcHeightfieldLayer& layer = lset->layers[i];
    dtTileCacheLayerHeader header{};
    header.magic = DT_TILECACHE_MAGIC;
    header.version = DT_TILECACHE_VERSION;
    header.tx = tx;
    // Detour's tile y runs along the world's z axis.
    header.ty = tz;
    header.tlayer = i;
    dtVcopy(header.bmin, layer.bmin);
    dtVcopy(header.bmax, layer.bmax);
    // Recast puts a surface at the top of its voxel: half a voxel down centres the error.
    header.bmin[1] -= 0.5f * g.ch;
    header.bmax[1] -= 0.5f * g.ch;
    // The byte fields are wide enough because Check keeps a tile with its borders within 255
    // cells.
    header.width = static_cast<unsigned char>(layer.width);
    header.height = static_cast<unsigned char>(layer.height);
    header.minx = static_cast<unsigned char>(layer.minx);
    header.maxx = static_cast<unsigned char>(layer.maxx);
    header.miny = static_cast<unsigned char>(layer.miny);
    header.maxy = static_cast<unsigned char>(layer.maxy);
    header.hmin = static_cast<unsigned short>(layer.hmin);
    header.hmax = static_cast<unsigned short>(layer.hmax);
    unsigned char* data = nullptr;
    int dataSize = 0;
    if (dtStatusFailed(dtBuildTileCacheLayer(&compressor, &header, layer.heights, layer.areas, layer.cons, &data,
                                             &dataSize)))
      continue;
    out.push_back({data, dataSize});
  }
}

// The tiles a triangle's footprint (widened by the tile border) reaches.
void TileRange(const Grid& g, float lo, float hi, float origin, int tiles, int& first, int& last) {
  // With tiles 16 wide, a border of 1 and origin 0, a triangle from 16.5 to 20 reaches from 15.5
  // to 21 and lands in tiles 0 and 1.
  const float border = g.border * g.cs;
  const float tw = g.TileWorld();
  first = static_cast<int>(std::floor((lo - origin - border) / tw));
  last = static_cast<int>(std::floor((hi - origin + border) / tw));
  // The border can reach past the outermost tiles, to -1 or to the tile count.
  first = Mathf::Clamp(first, 0, tiles - 1);
  last = Mathf::Clamp(last, 0, tiles - 1);
}

// Tiles are independent: workers take them in turn, and the layers are gathered in
// tile order, so the mesh is the same whatever the number of threads.
std::vector<LayerBlob> BuildTiles(const Grid& g, const Soup& soup, const std::vector<std::vector<int>>& buckets,
                                  int wanted) {
  const int tiles = g.tilesX * g.tilesZ;
  std::vector<std::vector<LayerBlob>> perTile(static_cast<size_t>(tiles));
  std::atomic<int> next{0};
  auto work = [&] {
    // Each worker has its own context and compressor, so they share no scratch state.
    rcContext ctx(false);
    TileCompressor compressor;
    // The atomic counter gives each tile to exactly one worker, which writes only that tile's
    // slot, so no lock is needed. The tile number is z * tilesX + x, as in the buckets.
    for (int t = next++; t < tiles; t = next++) {
      const auto& ids = buckets[static_cast<size_t>(t)];
      if (!ids.empty()) BuildTile(g, soup, ids, t % g.tilesX, t / g.tilesX, ctx, compressor, perTile[static_cast<size_t>(t)]);
    }
  };
  // hardware_concurrency may return 0 when the count is unknown.
  const int machine = std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
  const int workers = std::min({wanted > 0 ? wanted : machine, kMaxWorkers, tiles});
  std::vector<std::thread> pool;
  // Starts at 1 because the calling thread works too; a single worker needs no extra thread.
  for (int i = 1; i < workers; ++i) {
    try {
      pool.emplace_back(work);
    } catch (const std::system_error&) {
      break;  // no more threads: the ones running (and this one) share the rest
    }
  }
  work();
  // perTile may be read only after all the threads have finished.
  for (std::thread& t : pool) t.join();
  std::vector<LayerBlob> layers;
  for (auto& tile : perTile) layers.insert(layers.end(), tile.begin(), tile.end());
  return layers;
}

}  // namespace

// The lower limits are written as negated comparisons so that NaN is refused too.
std::string NavMeshBuilder::Check(const NavMeshSettings& s) {
  if (!(s.cellSize >= 0.01f) || !std::isfinite(s.cellSize)) return "cellSize must be at least 0.01";
  if (!(s.cellHeight >= 0.01f) || !std::isfinite(s.cellHeight)) return "cellHeight must be at least 0.01";
  if (!(s.agentRadius >= 0.0f) || !std::isfinite(s.agentRadius)) return "agentRadius must not be negative";
  if (!(s.maxClimb >= 0.0f) || !std::isfinite(s.maxClimb)) return "maxClimb must not be negative";
  if (!(s.maxSlope >= 0.0f && s.maxSlope < 90.0f)) return "maxSlope must be in [0, 90)";
  if (!(s.agentHeight >= 3.0f * s.cellHeight) || !std::isfinite(s.agentHeight))
    return "agentHeight must be at least 3 cellHeight";
  if (s.tileSize < 16) return "tileSize must be at least 16";
  if (s.maxObstacles < 1 || s.maxObstacles > 0xffff) return "maxObstacles must be in [1, 65535]";
  const float radiusCells = std::ceil(s.agentRadius / s.cellSize);
  // Comes before the cast to int below, which a huge ratio would overflow.
  if (radiusCells > 100.0f) return "agentRadius is too large for cellSize";
  // Uses the same border as Build, the radius in cells plus 3. A radius of 5 cells makes a border
  // of 8, so tileSize may be at most 239.
  if (s.tileSize + 2 * (static_cast<int>(radiusCells) + 3) > 255)
    return "tileSize plus the agentRadius border must stay within 255 cells";
  if (s.maxClimb / s.cellHeight > 1000.0f || s.agentHeight / s.cellHeight > 1000.0f)
    return "agentHeight and maxClimb are too large for cellHeight";
  return {};
}

std::unique_ptr<NavMeshData> NavMeshBuilder::Build(const NavMeshGeometry& geometry, const NavMeshSettings& s,
                                                   int workers) {
  // Has to come first: the code below divides by the cell sizes and relies on these limits.
  if (std::string why = Check(s); !why.empty()) {
    Debug::LogError("NavMesh settings: " + why);
    return nullptr;
  }
  Soup soup = MakeSoup(geometry, s.maxSlope);
  if (soup.skipped > 0)
    Debug::LogWarning("NavMesh build: " + std::to_string(soup.skipped) + " triangles with bad indices were skipped");
  // Without an accepted triangle the bounds are still inverted, so no grid can be laid out.
  if (soup.areas.empty()) return nullptr;

  Grid g;
  g.cs = s.cellSize;
  g.ch = s.cellHeight;
  g.tileSize = s.tileSize;
  // Each size is rounded to the strict side: height and radius up, climb down. With cellHeight
  // 0.15, a height of 2 becomes 14 voxels and a climb of 0.4 becomes 2.
  g.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / s.cellHeight));
  g.walkableClimb = static_cast<int>(std::floor(s.maxClimb / s.cellHeight));
  g.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / s.cellSize));
  g.border = g.walkableRadius + 3;
  // The lowest surface lands mid-voxel, so with the half-voxel drop it is exact.
  g.min = soup.min - Vector3(0, 1.5f * s.cellHeight, 0);
  // With cellHeight 0.2 and the lowest surface at 0 the grid starts at -0.3. The surface falls in
  // the second voxel, whose top is 0.1, and the half-voxel drop brings it back to 0.
  g.max = soup.max + Vector3(0, s.cellHeight, 0);
  if ((g.max.y - g.min.y) / g.ch >= static_cast<float>(RC_SPAN_MAX_HEIGHT)) {
    Debug::LogError("NavMesh build: the geometry is too tall for cellHeight");
    return nullptr;
  }
  // The minimum extent gives flat geometry, such as a single wall, at least one tile. Doubles keep
  // the product from overflowing before it is checked; the casts to int come after.
  const double tilesX = std::ceil(std::max(double(g.max.x - g.min.x), 1e-3) / g.TileWorld());
  const double tilesZ = std::ceil(std::max(double(g.max.z - g.min.z), 1e-3) / g.TileWorld());
  if (tilesX * tilesZ > kMaxTiles) {
    Debug::LogError("NavMesh build: the geometry spans too many tiles; raise tileSize or cellSize");
    return nullptr;
  }
  g.tilesX = static_cast<int>(tilesX);
  g.tilesZ = static_cast<int>(tilesZ);

  // A triangle is listed in each tile its widened bounding rectangle touches, so it can appear in
  // several.
  std::vector<std::vector<int>> buckets(static_cast<size_t>(g.tilesX) * static_cast<size_t>(g.tilesZ));
  for (size_t t = 0; t < soup.areas.size(); ++t) {
    float lo[2] = {std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
    float hi[2] = {std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest()};
    for (int k = 0; k < 3; ++k) {
      const float* v = &soup.verts[static_cast<size_t>(soup.tris[t * 3 + static_cast<size_t>(k)]) * 3];
      lo[0] = std::min(lo[0], v[0]);
      hi[0] = std::max(hi[0], v[0]);
      lo[1] = std::min(lo[1], v[2]);
      hi[1] = std::max(hi[1], v[2]);
    }
    int x0, x1, z0, z1;
    TileRange(g, lo[0], hi[0], g.min.x, g.tilesX, x0, x1);
    TileRange(g, lo[1], hi[1], g.min.z, g.tilesZ, z0, z1);
    for (int z = z0; z <= z1; ++z)
      for (int x = x0; x <= x1; ++x) buckets[static_cast<size_t>(z * g.tilesX + x)].push_back(static_cast<int>(t));
  }

  std::vector<LayerBlob> layers = BuildTiles(g, soup, buckets, workers);
  if (layers.empty()) return nullptr;

  auto freeAll = [&layers](size_t from) {
    for (size_t i = from; i < layers.size(); ++i) dtFree(layers[i].data);
  };
  // The bits are split by the real number of layers: 300 layers take 9 bits, which allows 512
  // tiles and leaves 13 bits, or 8192 polygons per tile.
  const int tileBits = NextPow2Bits(static_cast<int>(layers.size()));
  if (tileBits > kMaxTileBits) {
    freeAll(0);
    Debug::LogError("NavMesh build: " + std::to_string(layers.size()) +
                    " tile layers are too many; raise tileSize or cellSize");
    return nullptr;
  }

  // These sizes are in world units, unlike the voxel counts in Grid.
  dtTileCacheParams cache{};
  dtVcopy(cache.orig, &g.min.x);
  cache.cs = g.cs;
  cache.ch = g.ch;
  cache.width = g.tileSize;
  cache.height = g.tileSize;
  cache.walkableHeight = s.agentHeight;
  cache.walkableRadius = s.agentRadius;
  cache.walkableClimb = s.maxClimb;
  cache.maxSimplificationError = kMaxSimplificationError;
  cache.maxTiles = 1 << tileBits;
  cache.maxObstacles = s.maxObstacles;

  dtNavMeshParams mesh{};
  // Must match the cache's origin and tile size, or the tiles would not line up with their layers.
  dtVcopy(mesh.orig, &g.min.x);
  mesh.tileWidth = g.TileWorld();
  mesh.tileHeight = g.TileWorld();
  mesh.maxTiles = 1 << tileBits;
  mesh.maxPolys = 1 << (kIdBits - tileBits);

  auto data = std::make_unique<NavMeshData>();
  if (!data->Init(cache, mesh)) {
    // Nothing has been handed over yet, so all the layers are still ours to free.
    freeAll(0);
    Debug::LogError("NavMesh build: Detour refused the mesh sizes");
    return nullptr;
  }
  // From here on the layers belong to the data and are not freed here. All are added before the
  // tiles are built.
  for (const LayerBlob& layer : layers) data->AddLayer(layer.data, layer.size);
  data->BuildTiles(g.tilesX, g.tilesZ);
  return data;
}

}  // namespace engine
