// Meshes: normals, bounds, and what keeps the index lists sound.
#include "platform/render/meshfilter.h"
#include "tests/platform/render/render_fixture.h"

namespace rendertest {
namespace {

using namespace engine;

// A unit quad in the xy plane, clockwise seen from -z (its front).
std::shared_ptr<Mesh> Quad() {
  auto m = std::make_shared<Mesh>("Quad");
  m->SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}});
  m->SetTriangles({0, 1, 2, 0, 2, 3});
  return m;
}

TEST_F(RenderTest, RecalculatedNormalsFaceTheClockwiseSide) {
  auto m = Quad();
  m->RecalculateNormals();
  ASSERT_EQ(m->Normals().size(), 4u);
  for (const Vector3& n : m->Normals()) EXPECT_TRUE(Near(n, {0, 0, -1}));
}

TEST_F(RenderTest, NormalsAtASharedEdgeAverageTheFaces) {
  Mesh m("Roof");
  // Two faces meeting at the ridge (vertices 1, 2), one facing -z, one facing +y.
  m.SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}, {0, 1, 1}, {1, 1, 1}});
  m.SetTriangles({0, 1, 2, 0, 2, 3, 1, 4, 5, 1, 5, 2});
  m.RecalculateNormals();
  // Vertex 1 is in one front triangle and both roof triangles, all of one area.
  EXPECT_TRUE(Near(m.Normals()[1], Vec3::Normalize({0, 2, -1})));
  EXPECT_TRUE(Near(m.Normals()[4], {0, 1, 0}));
}

TEST_F(RenderTest, BoundsEncloseTheVertices) {
  auto m = Quad();
  EXPECT_TRUE(Near(m->GetBounds().center, {0.5f, 0.5f, 0}));  // set with the triangles
  m->SetVertices({{-1, 0, 2}, {3, 4, 2}, {0, 0, 0}, {0, -2, 6}});
  m->RecalculateBounds();
  EXPECT_TRUE(Near(m->GetBounds().Min(), {-1, -2, 0}));
  EXPECT_TRUE(Near(m->GetBounds().Max(), {3, 4, 6}));
  EXPECT_TRUE(Near(m->GetBounds().Size(), {4, 6, 6}));
}

TEST_F(RenderTest, IndexListsThatReachPastTheVerticesAreRefused) {
  auto m = Quad();
  EXPECT_FALSE(m->SetTriangles({0, 1, 4}));
  EXPECT_FALSE(m->SetTriangles({0, 1, -1}));
  EXPECT_FALSE(m->SetTriangles({0, 1}));
  EXPECT_EQ(m->Triangles().size(), 6u);
  EXPECT_FALSE(m->SetVertices({{0, 0, 0}, {1, 1, 1}}));  // the triangles use vertex 3
  EXPECT_EQ(m->VertexCount(), 4);
  EXPECT_TRUE(log.Contains("Mesh 'Quad': triangle index 4 is out of bounds"));
  EXPECT_TRUE(log.Contains("Mesh 'Quad': the triangle list length is not a multiple of 3"));
}

TEST_F(RenderTest, ChannelsMustMatchTheVertexCount) {
  auto m = Quad();
  EXPECT_FALSE(m->SetUV({{0, 0}}));
  EXPECT_TRUE(m->SetUV({{0, 0}, {0, 1}, {1, 1}, {1, 0}}));
  EXPECT_TRUE(m->SetUV2({}));
  EXPECT_FALSE(m->SetNormals({{0, 0, 1}}));
  EXPECT_TRUE(log.Contains("Mesh 'Quad': uv has 1 entries for 4 vertices"));
  m->SetTriangles({});
  m->SetVertices({{0, 0, 0}});  // the uvs no longer fit and are dropped
  EXPECT_TRUE(m->UV().empty());
}

TEST_F(RenderTest, FiltersOwnMeshIsACopy) {
  auto shared = Quad();
  auto* f = Make()->AddComponent<MeshFilter>();
  EXPECT_EQ(f->GetMesh(), nullptr);
  f->SetSharedMesh(shared);
  Mesh* own = f->GetMesh();
  own->SetVertices({{0, 0, 0}, {0, 2, 0}, {2, 2, 0}, {2, 0, 0}});
  EXPECT_EQ(own->Name(), "Quad Instance");
  EXPECT_EQ(shared->Vertices()[2], Vector3(1, 1, 0));
  EXPECT_EQ(f->GetMesh(), own);
}

}  // namespace
}  // namespace rendertest
