/*
 * Turns primitive shapes into world-space triangles and adds them to the caller's StaticGeometry.
 * Each Append function works out corners around the shape's own origin, rotates them, adds the
 * centre and passes them to AddTriangle, which keeps the order it is given. Outward winding
 * therefore rests on the corner order chosen here. Nothing is cleared first, so shapes accumulate.
 */
#include "platform/physics/shapemesh.h"

#include <cmath>

#include "platform/physics/staticgeometry.h"

namespace engine {
namespace {
constexpr int kSlices = 12;     // around the axis
constexpr int kHemiStacks = 4;  // pole to equator
}  // namespace

void StaticGeometry::AddTriangle(const Vector3& a, const Vector3& b, const Vector3& c) {
  // Taken before the pushes, so the indices name the new corners: with three vertices already
  // stored they are 3, 4 and 5. Triangles never share vertices.
  int base = static_cast<int>(vertices.size());
  vertices.push_back(a);
  vertices.push_back(b);
  vertices.push_back(c);
  indices.push_back(base);
  indices.push_back(base + 1);
  indices.push_back(base + 2);
}

void AppendBox(StaticGeometry& out, const Vector3& centre, const Quaternion& rotation, const Vector3& halfExtents) {
  for (int axis = 0; axis < 3; ++axis) {
    for (float sign : {1.0f, -1.0f}) {
      Vector3 n(0.0f), u(0.0f), v(0.0f);
      // Taking the next two axes cyclically keeps the frame right-handed: for axis 1, u lies along
      // z and v along x, and z cross x is y.
      int ua = (axis + 1) % 3, va = (axis + 2) % 3;
      n[axis] = sign * halfExtents[axis];
      u[ua] = halfExtents[ua];
      v[va] = halfExtents[va];
      // cross(u, v) points along +axis; the far face winds the other way.
      Vector3 p[4] = {n - u - v, n + u - v, n + u + v, n - u + v};
      for (Vector3& q : p) q = centre + rotation * q;
      if (sign > 0) {
        out.AddTriangle(p[0], p[1], p[2]);
        out.AddTriangle(p[0], p[2], p[3]);
      } else {
        out.AddTriangle(p[0], p[2], p[1]);
        out.AddTriangle(p[0], p[3], p[2]);
      }
    }
  }
}

void AppendCapsule(StaticGeometry& out, const Vector3& centre, const Quaternion& rotation, float radius,
                   float halfCylinder) {
  // Rings from the bottom pole to the top one; the equator ring is doubled when the
  // capsule has a cylinder between its halves.
  std::vector<std::pair<float, float>> rings;  // (ring radius, height)
  // Starts at 1 because the pole is a single point, fanned separately below. Four stacks give
  // -67.5, -45, -22.5 and 0 degrees.
  for (int i = 1; i <= kHemiStacks; ++i) {
    float a = -Mathf::PI / 2 + Mathf::PI / 2 * static_cast<float>(i) / kHemiStacks;
    rings.emplace_back(radius * std::cos(a), radius * std::sin(a) - halfCylinder);
  }
  // A sphere skips angle 0, which would repeat the previous ring and make zero-area triangles: it
  // has 7 rings, a capsule with a cylinder 8.
  for (int i = halfCylinder > 0 ? 0 : 1; i < kHemiStacks; ++i) {
    float a = Mathf::PI / 2 * static_cast<float>(i) / kHemiStacks;
    rings.emplace_back(radius * std::cos(a), radius * std::sin(a) + halfCylinder);
  }
  auto at = [&](size_t ring, int slice) {
    // The modulo takes slice 12 back to slice 0, so the last column closes on exactly the first
    // column's vertices.
    float phi = 2 * Mathf::PI * static_cast<float>(slice % kSlices) / kSlices;
    Vector3 local(rings[ring].first * std::cos(phi), rings[ring].second, rings[ring].first * std::sin(phi));
    return centre + rotation * local;
  };
  Vector3 bottom = centre + rotation * Vector3(0, -radius - halfCylinder, 0);
  Vector3 top = centre + rotation * Vector3(0, radius + halfCylinder, 0);
  for (int s = 0; s < kSlices; ++s) {
    out.AddTriangle(bottom, at(0, s), at(0, s + 1));
    for (size_t r = 0; r + 1 < rings.size(); ++r) {
      Vector3 a = at(r, s), b = at(r, s + 1), c = at(r + 1, s + 1), d = at(r + 1, s);
      out.AddTriangle(a, d, c);
      out.AddTriangle(a, c, b);
    }
    out.AddTriangle(top, at(rings.size() - 1, s + 1), at(rings.size() - 1, s));
  }
}

void AppendQuad(StaticGeometry& out, const Vector3& centre, const Quaternion& rotation, float halfX, float halfZ) {
  Vector3 p0 = centre + rotation * Vector3(-halfX, 0, -halfZ);
  Vector3 p1 = centre + rotation * Vector3(-halfX, 0, halfZ);
  Vector3 p2 = centre + rotation * Vector3(halfX, 0, halfZ);
  Vector3 p3 = centre + rotation * Vector3(halfX, 0, -halfZ);
  // Going from -z to +z, then to +x, gives a normal along +y; the back gets no triangles.
  out.AddTriangle(p0, p1, p2);
  out.AddTriangle(p0, p2, p3);
}

}  // namespace engine
