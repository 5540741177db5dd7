/*
 * Tests how triangles and settings become a tiled navigation mesh, and the run-length coder used
 * for its compressed layers. Most tests put together a NavMeshGeometry, build it through the
 * fixture's world and then sample a point or read the log to see what was accepted. The
 * repeatability test calls NavMeshBuilder directly to choose the number of threads and compares
 * the raw Detour tiles. The coder tests stand alone and need no engine.
 */
#include <cmath>
#include <limits>
#include <vector>

#include <DetourNavMesh.h>
#include <DetourTileCache.h>

#include "navtestscene.h"
#include "platform/navigation/navmeshbuilder.h"
#include "platform/navigation/tilecompressor.h"

namespace engine::navtest {
namespace {

using BuilderTest = NavFixture;

TEST_F(BuilderTest, BuildsATiledMeshFromTriangles) {
  NavMeshSettings s;
  s.tileSize = 32;  // 6.4 m tiles: the scene spans several
  ASSERT_TRUE(Build(WallScene(), s));
  EXPECT_TRUE(World().HasNavMesh());
  EXPECT_GT(World().TileCount(), 20);
  // Asks for at least one polygon per tile on average, so a mesh of empty tiles would not pass.
  EXPECT_GT(World().PolygonCount(), World().TileCount() - 1);
}

// Every tile's bytes, in tile order, then every compressed layer's as the tile cache
// holds (and the store writes) them.
std::vector<std::vector<unsigned char>> TileBytes(const NavMeshData& data) {
  const dtNavMesh* mesh = data.Mesh();
  std::vector<std::vector<unsigned char>> out;
  // The mesh hands out all its slots, used or not, and a missing header marks an empty one.
  // Without the check the copy would read the data of tiles that do not exist.
  for (int i = 0; i < mesh->getMaxTiles(); ++i)
    if (const dtMeshTile* t = mesh->getTile(i); t && t->header) out.emplace_back(t->data, t->data + t->dataSize);
  for (int i = 0; i < data.Cache()->getTileCount(); ++i)
    if (const dtCompressedTile* t = data.Cache()->getTile(i); t->header) out.emplace_back(t->data, t->data + t->dataSize);
  return out;
}

TEST_F(BuilderTest, BuildsTheSameMeshEveryTimeOnAnyNumberOfThreads) {
  NavMeshSettings s;
  s.tileSize = 32;  // many tiles, shared out among the build threads
  NavMeshGeometry g = WallScene();
  AddBox(g, {10, 0.5f, 10}, {3, 1, 3});
  const auto first = NavMeshBuilder::Build(g, s);
  // Built with the default number of threads, this is the reference for the runs below.
  ASSERT_TRUE(first);
  const auto a = TileBytes(*first);
  ASSERT_GT(a.size(), 20u);
  for (int workers : {0, 1, 3, 8}) {
    SCOPED_TRACE(workers);
    const auto again = NavMeshBuilder::Build(g, s, workers);
    ASSERT_TRUE(again);
    const auto b = TileBytes(*again);
    // Has to hold before the loop, which indexes both lists by the first one's size.
    ASSERT_EQ(a.size(), b.size());
    // Compared byte for byte, so tiles added in the order the threads finish, or bytes left unset,
    // would show up.
    for (size_t i = 0; i < a.size(); ++i) EXPECT_EQ(a[i], b[i]) << "tile " << i;
  }
}

TEST_F(BuilderTest, NothingWalkableBuildsNoMeshAndSaysNothing) {
  LogCapture log;
  NavMeshGeometry wallOnly;
  // All three corners have x = 0, so the triangle stands upright and gives nothing to walk on.
  const int a = AddVertex(wallOnly, {0, 0, 0}), b = AddVertex(wallOnly, {0, 3, 0}), c = AddVertex(wallOnly, {0, 3, 5});
  wallOnly.indices = {a, b, c};
  for (const NavMeshGeometry& g : {NavMeshGeometry{}, wallOnly}) {
    EXPECT_FALSE(Build(g));
    EXPECT_FALSE(World().HasNavMesh());
  }
  // Having no ground is an ordinary state of a scene and not an error, so the log stays empty.
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(BuilderTest, ABuildReplacesTheMeshAndAFailedOneLeavesNone) {
  ASSERT_TRUE(Build(OpenFloor()));
  NavMeshHit hit;
  EXPECT_TRUE(NavMesh::SamplePosition({1, 0, 1}, hit, 0.5f, NavMesh::AllAreas));
  // A failed build drops the earlier mesh instead of keeping it, so queries cannot go on answering
  // from ground that is out of date.
  EXPECT_FALSE(Build(NavMeshGeometry{}));
  EXPECT_FALSE(NavMesh::SamplePosition({1, 0, 1}, hit, 0.5f, NavMesh::AllAreas));
}

// One setting spoiled in otherwise default settings. The reason is a piece of text that the logged
// message has to contain.
struct BadSettings {
  const char* name;
  void (*change)(NavMeshSettings&);
  const char* reason;
};

TEST_F(BuilderTest, RefusesSettingsItCannotBuild) {
  // NaN has its own case because it compares false with everything, so a plain test for zero or
  // less would let it through. The huge tile size of 250 is itself under 255, so the limit named
  // in the message takes in more than tileSize alone.
  const BadSettings cases[] = {
      {"zero cell", [](NavMeshSettings& s) { s.cellSize = 0; }, "cellSize"},
      {"nan cell", [](NavMeshSettings& s) { s.cellSize = std::numeric_limits<float>::quiet_NaN(); }, "cellSize"},
      {"negative cell height", [](NavMeshSettings& s) { s.cellHeight = -1; }, "cellHeight"},
      {"vertical slope", [](NavMeshSettings& s) { s.maxSlope = 90; }, "maxSlope"},
      {"tiny tiles", [](NavMeshSettings& s) { s.tileSize = 8; }, "tileSize"},
      {"huge tiles", [](NavMeshSettings& s) { s.tileSize = 250; }, "255 cells"},
      {"short agent", [](NavMeshSettings& s) { s.agentHeight = 0.1f; }, "agentHeight"},
      {"negative radius", [](NavMeshSettings& s) { s.agentRadius = -1; }, "agentRadius"},
      {"no obstacles", [](NavMeshSettings& s) { s.maxObstacles = 0; }, "maxObstacles"},
  };
  for (const BadSettings& c : cases) {
    SCOPED_TRACE(c.name);
    LogCapture log;
    NavMeshSettings s;
    c.change(s);
    EXPECT_FALSE(Build(OpenFloor(), s));
    EXPECT_FALSE(World().HasNavMesh());
    // One line for each refused build, so a bad value is reported once and stops the build there.
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, LogLevel::Error);
    EXPECT_TRUE(log.ContainsPart("NavMesh settings: "));
    EXPECT_TRUE(log.ContainsPart(c.reason));
  }
}

TEST_F(BuilderTest, SkipsTrianglesWithBadIndices) {
  LogCapture log;
  NavMeshGeometry g = OpenFloor(5);
  // One index is too large and one negative. The pair left at the end cannot form a triangle and
  // is counted as skipped too, which makes the 3 in the message.
  g.indices.insert(g.indices.end(), {0, 1, 999, -1, 0, 1, 2, 3});  // two bad triangles and a stray pair
  EXPECT_TRUE(Build(g));
  EXPECT_TRUE(log.Contains("NavMesh build: 3 triangles with bad indices were skipped"));
  NavMeshHit hit;
  EXPECT_TRUE(NavMesh::SamplePosition({0, 0, 0}, hit, 0.5f, NavMesh::AllAreas));
}

TEST_F(BuilderTest, NonFiniteVerticesAreSkipped) {
  NavMeshGeometry g = OpenFloor(5);
  const int bad = AddVertex(g, {std::numeric_limits<float>::infinity(), 0, 0});
  // The index itself is valid here and the vertex is not. Such a triangle is counted with the bad
  // indices, and leaving it out keeps the infinite coordinate from stretching the bounds of the
  // mesh.
  g.indices.insert(g.indices.end(), {0, 1, bad});
  LogCapture log;
  EXPECT_TRUE(Build(g));
  EXPECT_TRUE(log.ContainsPart("1 triangles with bad indices"));
}

struct Ramp {
  float degrees;
  bool flipped;  // wound the other way round
  bool walkable;
};

TEST_F(BuilderTest, SlopeDecidesWalkabilityWhicheverWayTrianglesAreWound) {
  // The default slope limit lies somewhere between 30 and 60 degrees. Both windings must give the
  // same answer at each angle.
  const Ramp ramps[] = {{0, false, true}, {0, true, true}, {30, false, true}, {30, true, true},
                        {60, false, false}, {60, true, false}};
  for (const Ramp& r : ramps) {
    SCOPED_TRACE(testing::Message() << r.degrees << (r.flipped ? " flipped" : ""));
    NavMeshGeometry g;
    // Height gained over the ramp's 10 m run: about 5.8 m at 30 degrees and 17.3 m at 60.
    const float rise = 10.0f * std::tan(r.degrees * Mathf::Deg2Rad);
    const int a = AddVertex(g, {0, 0, 0}), b = AddVertex(g, {0, 0, 10});
    const int c = AddVertex(g, {10, rise, 10}), d = AddVertex(g, {10, rise, 0});
    // The flipped order turns the triangles' normals downwards. Judging the slope by the sign of
    // the normal's y would then reject even the flat one.
    g.indices = r.flipped ? std::vector<int>{a, c, b, a, d, c} : std::vector<int>{a, b, c, a, c, d};
    EXPECT_EQ(Build(g), r.walkable);
    NavMeshHit hit;
    // Halfway along, at x = 5, the surface is at half the rise, so the sampled point lies on the
    // ramp itself.
    EXPECT_EQ(NavMesh::SamplePosition({5, rise * 0.5f, 5}, hit, 0.5f, NavMesh::AllAreas), r.walkable);
  }
}

TEST_F(BuilderTest, PathsCrossManyTiles) {
  NavMeshSettings s;
  s.tileSize = 32;
  ASSERT_TRUE(Build(OpenFloor(100), s));
  // The floor is 200 m wide and 200 / 6.4 is 31.25, which makes about a thousand tiles.
  EXPECT_GT(World().TileCount(), 900);
  NavMeshPath path;
  ASSERT_TRUE(NavMesh::CalculatePath({-95, 0, -95}, {95, 0, 95}, NavMesh::AllAreas, path));
  EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
  float length = 0;
  for (size_t i = 1; i < path.corners.size(); ++i) length += Vec3::Distance(path.corners[i - 1], path.corners[i]);
  // Open ground: straight across the tile seams (seam corners on the line may be listed).
  EXPECT_NEAR(length, Vec3::Distance({-95, 0, -95}, {95, 0, 95}), 0.05f);
  EXPECT_NEAR(Vec3::Distance(path.corners.back(), {95, 0, 95}), 0.0f, 0.1f);
}

// ---- run-length coding of tile layers ----

TEST(TileCompressorTest, RoundTripsLayerData) {
  // The run of 600 is longer than a one-byte count can hold, so it has to be split, for example
  // into 255, 255 and 90. The empty input must come back empty and still succeed.
  std::vector<std::vector<unsigned char>> inputs = {
      {}, {7}, std::vector<unsigned char>(600, 3), {1, 2, 3, 4, 5}, {9, 9, 0, 0, 0, 255, 255}};
  // The worst case for run-length coding: no two neighbours are equal, so 300 bytes become 300
  // runs of two bytes.
  std::vector<unsigned char> alternating(300);
  for (size_t i = 0; i < alternating.size(); ++i) alternating[i] = static_cast<unsigned char>(i % 2);
  inputs.push_back(alternating);
  TileCompressor c;
  for (const auto& in : inputs) {
    SCOPED_TRACE(in.size());
    const int size = static_cast<int>(in.size());
    // At least one byte, so that the buffer has a real address even for the empty input.
    std::vector<unsigned char> packed(static_cast<size_t>(std::max(c.maxCompressedSize(size), 1)));
    int packedSize = -1;
    ASSERT_TRUE(dtStatusSucceed(c.compress(in.data(), size, packed.data(), c.maxCompressedSize(size), &packedSize)));
    // The spare byte serves the same purpose. The decoder is told the exact size, so it has to
    // manage without the extra room.
    std::vector<unsigned char> out(in.size() + 1);
    int outSize = -1;
    ASSERT_TRUE(dtStatusSucceed(c.decompress(packed.data(), packedSize, out.data(), size, &outSize)));
    ASSERT_EQ(outSize, size);
    EXPECT_TRUE(std::equal(in.begin(), in.end(), out.begin()));
  }
}

TEST(TileCompressorTest, RefusesDataThatDoesNotFit) {
  TileCompressor c;
  unsigned char out[8] = {};
  int outSize = 0;
  // The data is read as pairs of run length and value. This one ends in a length with no value,
  // the next has a run of zero, and the last would write 9 bytes into a buffer of 8.
  const unsigned char oddLength[] = {2, 5, 1};
  const unsigned char zeroRun[] = {0, 5};
  const unsigned char tooLong[] = {9, 5};
  EXPECT_TRUE(dtStatusFailed(c.decompress(oddLength, 3, out, 8, &outSize)));
  EXPECT_TRUE(dtStatusFailed(c.decompress(zeroRun, 2, out, 8, &outSize)));
  EXPECT_TRUE(dtStatusFailed(c.decompress(tooLong, 2, out, 8, &outSize)));
  // Three different values need three pairs, 6 bytes, and the output has room for 4. The coder
  // must report failure and not write past the end.
  const unsigned char mixed[] = {1, 2, 3};
  unsigned char small[4];
  EXPECT_TRUE(dtStatusFailed(c.compress(mixed, 3, small, 4, &outSize)));
}

}  // namespace
}  // namespace engine::navtest
