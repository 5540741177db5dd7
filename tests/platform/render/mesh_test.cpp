// Meshes: normals, bounds, and what keeps the index lists sound.
#include "platform/render/meshfilter.h"
#include "platform/render/meshrenderer.h"
#include "platform/render/primitive.h"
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

namespace rendertest {
namespace {

TEST_F(RenderTest, ColoursAndTangentsFollowTheVertexCountAndClearEmptiesEverything) {
  auto m = Quad();
  EXPECT_TRUE(m->SetColors(std::vector<Color>(4, Color{0, 0, 0, 0.5f})));
  EXPECT_TRUE(m->SetTangents(std::vector<Vector4>(4, Vector4(1, 0, 0, -1))));
  EXPECT_FALSE(m->SetColors(std::vector<Color>(3)));
  EXPECT_EQ(m->Colors().size(), 4u);
  m->SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}, {2, 0, 0}});  // another length drops them
  EXPECT_TRUE(m->Colors().empty());
  EXPECT_TRUE(m->Tangents().empty());
  m->Clear();
  EXPECT_EQ(m->VertexCount(), 0);
  EXPECT_TRUE(m->Triangles().empty());
  // A cleared mesh takes fewer vertices than its old triangles used.
  EXPECT_TRUE(m->SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 1, 0}}));
}

TEST_F(RenderTest, PrimitivesAreRenderStateWithAUnitMeshSharedPerShape) {
  GameObject* a = Primitive::Create(PrimitiveType::Capsule);
  GameObject* b = Primitive::Create(PrimitiveType::Capsule);
  EXPECT_EQ(a->Name(), "Capsule");
  ASSERT_NE(a->GetComponent<MeshRenderer>(), nullptr);
  Mesh* shared = a->GetComponent<MeshFilter>()->SharedMesh();
  EXPECT_EQ(shared, b->GetComponent<MeshFilter>()->SharedMesh());
  EXPECT_TRUE(Near(shared->GetBounds().Size(), {1, 2, 1}));
  EXPECT_TRUE(Near(Primitive::SharedMesh(PrimitiveType::Cube)->GetBounds().Size(), {1, 1, 1}));
  EXPECT_TRUE(Near(Primitive::SharedMesh(PrimitiveType::Sphere)->GetBounds().Size(), {1, 1, 1}));
}

}  // namespace
}  // namespace rendertest
