/*
 * Holds mesh data so that each triangle index names an existing vertex and each optional channel
 * is empty or as long as the vertex list. The setters check their input before moving it in, so a
 * refused call leaves the mesh as it was. Vertices therefore go in first, then channels and
 * triangles, and normals are computed once both vertices and triangles are there.
 */
#include "platform/render/mesh.h"

#include <algorithm>

#include "platform/core/log.h"

namespace engine {

template <class T>
bool Mesh::Matches(const std::vector<T>& channel, const char* what) const {
  // An empty channel passes, which lets a caller remove one.
  if (channel.empty() || channel.size() == vertices_.size()) return true;
  Debug::LogError(std::string("Mesh '") + name_ + "': " + what + " has " + std::to_string(channel.size()) +
                  " entries for " + std::to_string(vertices_.size()) + " vertices");
  return false;
}

bool Mesh::SetVertices(std::vector<Vector3> vertices) {
  // With no triangles the highest index is -1, so even an empty vertex list is accepted. If the
  // triangles use index 3, a list of 3 vertices is refused and one of 4 is taken.
  int highest = triangles_.empty() ? -1 : *std::max_element(triangles_.begin(), triangles_.end());
  if (highest >= static_cast<int>(vertices.size())) {
    Debug::LogError("Mesh '" + name_ + "': the triangles use more vertices than the " +
                    std::to_string(vertices.size()) + " given");
    return false;
  }
  vertices_ = std::move(vertices);
  auto drop = [this](auto& channel) {
    // Channels of the same length survive, so moving vertices without changing their count keeps
    // the old normals until they are recalculated.
    if (channel.size() != vertices_.size()) channel.clear();
  };
  drop(normals_);
  drop(uv_);
  drop(uv2_);
  drop(colors_);
  drop(tangents_);
  // The bounds are not touched here; RecalculateBounds or SetTriangles updates them.
  return true;
}

bool Mesh::SetNormals(std::vector<Vector3> normals) {
  if (!Matches(normals, "normals")) return false;
  normals_ = std::move(normals);
  return true;
}

bool Mesh::SetUV(std::vector<Vector2> uv) {
  if (!Matches(uv, "uv")) return false;
  uv_ = std::move(uv);
  return true;
}

bool Mesh::SetUV2(std::vector<Vector2> uv) {
  if (!Matches(uv, "uv2")) return false;
  uv2_ = std::move(uv);
  return true;
}

bool Mesh::SetColors(std::vector<Color> colors) {
  if (!Matches(colors, "colors")) return false;
  colors_ = std::move(colors);
  return true;
}

bool Mesh::SetTangents(std::vector<Vector4> tangents) {
  if (!Matches(tangents, "tangents")) return false;
  tangents_ = std::move(tangents);
  return true;
}

void Mesh::Clear() {
  vertices_.clear();
  normals_.clear();
  uv_.clear();
  uv2_.clear();
  colors_.clear();
  tangents_.clear();
  triangles_.clear();
  bounds_ = Bounds{};
}

bool Mesh::SetTriangles(std::vector<int> triangles) {
  if (triangles.size() % 3 != 0) {
    Debug::LogError("Mesh '" + name_ + "': the triangle list length is not a multiple of 3");
    return false;
  }
  for (int i : triangles) {
    if (i < 0 || i >= VertexCount()) {
      Debug::LogError("Mesh '" + name_ + "': triangle index " + std::to_string(i) + " is out of bounds");
      return false;
    }
  }
  triangles_ = std::move(triangles);
  RecalculateBounds();
  return true;
}

void Mesh::RecalculateNormals() {
  std::vector<Vector3> sum(vertices_.size(), Vector3(0.0f));
  const size_t n = vertices_.size();
  for (size_t t = 0; t + 2 < triangles_.size(); t += 3) {
    const auto a = static_cast<size_t>(triangles_[t]);
    const auto b = static_cast<size_t>(triangles_[t + 1]);
    const auto c = static_cast<size_t>(triangles_[t + 2]);
    // A negative index would become a huge value in the cast to size_t, so one comparison per
    // corner covers both ends.
    if (a >= n || b >= n || c >= n) continue;
    // Twice the area, facing the side the triangle is clockwise from.
    Vector3 face = Vec3::Cross(vertices_[b] - vertices_[a], vertices_[c] - vertices_[a]);
    // The cross product is left unnormalized so that larger faces weigh more in the sum.
    sum[a] += face;
    sum[b] += face;
    sum[c] += face;
  }
  for (auto& s : sum) s = Vec3::Normalize(s);
  normals_ = std::move(sum);
}

void Mesh::RecalculateBounds() {
  if (vertices_.empty()) {
    bounds_ = {};
    return;
  }
  Vector3 lo = vertices_.front();
  Vector3 hi = vertices_.front();
  for (const auto& v : vertices_) {
    lo = glm::min(lo, v);
    hi = glm::max(hi, v);
  }
  bounds_.center = (lo + hi) * 0.5f;
  // Extents are half sizes: a span from 0 to 4 gives centre 2 and extent 2.
  bounds_.extents = (hi - lo) * 0.5f;
}

}  // namespace engine
