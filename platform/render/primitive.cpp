/*
 * Builds the meshes of the basic shapes in code and creates objects that show them. Create names
 * the object, then gives it a filter with the shape's shared mesh and a renderer. SharedMesh
 * builds each shape on its first request and afterwards hands out the same one. Each builder sets
 * vertices before triangles, because Mesh checks indices against the vertices it already has, and
 * computes normals last.
 */
#include "platform/render/primitive.h"

#include <array>
#include <cmath>

#include "platform/render/meshfilter.h"
#include "platform/render/meshrenderer.h"

namespace engine {
namespace {

constexpr int kRings = 8;
constexpr int kSegments = 12;

// A ring-by-ring surface of revolution about y: radius and height per ring.
std::shared_ptr<Mesh> Revolve(const std::string& name, int rings, auto&& ringAt) {
  auto mesh = std::make_shared<Mesh>(name);
  std::vector<Vector3> vertices;
  std::vector<int> triangles;
  for (int r = 0; r <= rings; ++r) {
    const Vector2 rh = ringAt(r);
    // The segment count is inclusive, so the last column repeats the first position with vertices
    // of its own. A sphere has 9 rings of 13 vertices, 117 in all.
    for (int s = 0; s <= kSegments; ++s) {
      const float a = 2.0f * Mathf::PI * static_cast<float>(s) / kSegments;
      vertices.emplace_back(rh.x * std::cos(a), rh.y, rh.x * std::sin(a));
    }
  }
  const int row = kSegments + 1;
  for (int r = 0; r < rings; ++r)
    for (int s = 0; s < kSegments; ++s) {
      // Here b lies directly after a on the next ring, and a + 1 is the next segment on the same
      // ring.
      const int a = r * row + s, b = a + row;
      // Two triangles fill each quad. They face outward only if the rings run from bottom to top,
      // so ringAt must give heights that do not fall.
      triangles.insert(triangles.end(), {a, b, a + 1, a + 1, b, b + 1});
    }
  mesh->SetVertices(std::move(vertices));
  mesh->SetTriangles(std::move(triangles));
  mesh->RecalculateNormals();
  return mesh;
}

// A single-sided square around the origin, facing +y when horizontal and -z otherwise.
std::shared_ptr<Mesh> Flat(const std::string& name, float size, bool horizontal) {
  auto mesh = std::make_shared<Mesh>(name);
  const float h = size * 0.5f;
  if (horizontal)
    mesh->SetVertices({{-h, 0, -h}, {-h, 0, h}, {h, 0, h}, {h, 0, -h}});
  else
    mesh->SetVertices({{-h, -h, 0}, {-h, h, 0}, {h, h, 0}, {h, -h, 0}});
  // Needs the four vertices in place, since Mesh refuses a channel of another length.
  mesh->SetUV({{0, 0}, {0, 1}, {1, 1}, {1, 0}});
  mesh->SetTriangles({0, 1, 2, 0, 2, 3});
  mesh->RecalculateNormals();
  return mesh;
}

std::shared_ptr<Mesh> Cube() {
  auto mesh = std::make_shared<Mesh>("Cube");
  std::vector<Vector3> vertices;
  std::vector<int> triangles;
  const std::array<Vector3, 6> normals{{{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}}};
  for (const Vector3& n : normals) {
    // The helper axis must not be parallel to the normal, or the cross product below would be
    // zero.
    const Vector3 u = std::fabs(n.y) > 0.5f ? Vector3(1, 0, 0) : Vector3(0, 1, 0);
    const Vector3 v = Vec3::Cross(n, u);
    // Every face gets four vertices of its own, 24 in total, so normals are not blended across the
    // cube's edges.
    const int base = static_cast<int>(vertices.size());
    for (const Vector2 c : {Vector2(-1, -1), Vector2(-1, 1), Vector2(1, 1), Vector2(1, -1)})
      vertices.push_back(0.5f * (n + c.x * u + c.y * v));
    triangles.insert(triangles.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  }
  mesh->SetVertices(std::move(vertices));
  mesh->SetTriangles(std::move(triangles));
  mesh->RecalculateNormals();
  return mesh;
}

std::shared_ptr<Mesh> Build(PrimitiveType type) {
  switch (type) {
    case PrimitiveType::Sphere:
      return Revolve("Sphere", kRings, [](int r) {
        // The angle runs from 0 at the bottom pole to pi at the top, so ring 4 of 8 is the equator
        // with radius 0.5 and height 0.
        const float a = Mathf::PI * static_cast<float>(r) / kRings;
        return Vector2(0.5f * std::sin(a), -0.5f * std::cos(a));
      });
    case PrimitiveType::Capsule:
      // Two half spheres half a unit above and below the middle.
      return Revolve("Capsule", kRings + 1, [](int r) {
        // The equator is used twice: rings 4 and 5 both give k = 4, at heights -0.5 and 0.5, and
        // the quads between them form the straight side. With the poles at -1 and 1, the capsule
        // is 2 units tall.
        const int k = r <= kRings / 2 ? r : r - 1;
        const float a = Mathf::PI * static_cast<float>(k) / kRings;
        const float shift = r <= kRings / 2 ? -0.5f : 0.5f;
        return Vector2(0.5f * std::sin(a), -0.5f * std::cos(a) + shift);
      });
    case PrimitiveType::Cylinder:
      return Revolve("Cylinder", 3, [](int r) {
        // The rings are bottom centre, bottom rim, top rim and top centre. Caps and side share the
        // rim vertices, so normals there blend the two.
        const float rad[] = {0.0f, 0.5f, 0.5f, 0.0f};
        const float y[] = {-1.0f, -1.0f, 1.0f, 1.0f};
        return Vector2(rad[r], y[r]);
      });
    case PrimitiveType::Cube:
      return Cube();
    case PrimitiveType::Plane:
      return Flat("Plane", 10.0f, true);
    case PrimitiveType::Quad:
      return Flat("Quad", 1.0f, false);
  }
  return Cube();
}

}  // namespace

std::string Primitive::Name(PrimitiveType type) {
  // Indexed by the enumerator's value, so the order here must follow PrimitiveType.
  static const char* const names[] = {"Sphere", "Capsule", "Cylinder", "Cube", "Plane", "Quad"};
  return names[static_cast<int>(type)];
}

std::shared_ptr<Mesh> Primitive::SharedMesh(PrimitiveType type) {
  // Shared by every primitive of a shape; a filter edits its own copy (GetMesh).
  static std::array<std::shared_ptr<Mesh>, 6> cache;
  auto& mesh = cache[static_cast<int>(type)];
  // The cache keeps its own reference, so the mesh stays alive after the last object using it is
  // gone.
  if (!mesh) mesh = Build(type);
  return mesh;
}

GameObject* Primitive::Create(PrimitiveType type, Transform* parent) {
  GameObject* object = GameObject::Create(Name(type), parent);
  object->AddComponent<MeshFilter>()->SetSharedMesh(SharedMesh(type));
  object->AddComponent<MeshRenderer>();
  return object;
}

}  // namespace engine
