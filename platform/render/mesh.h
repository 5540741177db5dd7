#pragma once
// Geometry: vertices with optional normals and two uv channels, and triangles as
// vertex indices, three per triangle (clockwise seen from the front).
#include <string>
#include <vector>

#include "platform/core/mathf.h"
// One Bounds type for the whole engine layer; physics has it (header only, nothing to link).
#include "platform/physics/bounds.h"

namespace engine {

class Mesh {
 public:
  explicit Mesh(std::string name = {}) : name_(std::move(name)) {}

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  int VertexCount() const { return static_cast<int>(vertices_.size()); }

  // Refused (with an error) if the triangles use vertices beyond the new list; normals
  // and uvs of another length are dropped.
  bool SetVertices(std::vector<Vector3> vertices);
  const std::vector<Vector3>& Vertices() const { return vertices_; }
  // These must match the vertex count (or be empty); refused with an error otherwise.
  bool SetNormals(std::vector<Vector3> normals);
  const std::vector<Vector3>& Normals() const { return normals_; }
  bool SetUV(std::vector<Vector2> uv);
  const std::vector<Vector2>& UV() const { return uv_; }
  bool SetUV2(std::vector<Vector2> uv);
  const std::vector<Vector2>& UV2() const { return uv2_; }
  bool SetColors(std::vector<Color> colors);
  const std::vector<Color>& Colors() const { return colors_; }
  bool SetTangents(std::vector<Vector4> tangents);  // w: the bitangent's sign
  const std::vector<Vector4>& Tangents() const { return tangents_; }
  // Forgets every vertex channel and triangle, so a mesh rebuilt each frame can shrink.
  void Clear();
  // Three indices per triangle, each a vertex; refused with an error otherwise. Setting
  // triangles recalculates the bounds.
  bool SetTriangles(std::vector<int> triangles);
  const std::vector<int>& Triangles() const { return triangles_; }

  // Each vertex gets the area-weighted mean of the faces around it.
  void RecalculateNormals();
  // The box around every vertex.
  void RecalculateBounds();
  const Bounds& GetBounds() const { return bounds_; }
  void SetBounds(const Bounds& b) { bounds_ = b; }

 private:
  template <class T>
  bool Matches(const std::vector<T>& channel, const char* what) const;

  std::string name_;
  std::vector<Vector3> vertices_;
  std::vector<Vector3> normals_;
  std::vector<Vector2> uv_;
  std::vector<Vector2> uv2_;
  std::vector<Color> colors_;
  std::vector<Vector4> tangents_;
  std::vector<int> triangles_;
  Bounds bounds_;
};

}  // namespace engine
