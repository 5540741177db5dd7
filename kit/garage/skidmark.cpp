/*
 * Lays skid marks and draws them as one mesh. AddSkidMark gives each mark a number that keeps
 * growing and stores it in slot number % maxMarks; callers pass that number back to continue the
 * strip. Adding only sets a flag, and LateUpdate then rebuilds the whole mesh once, however many
 * marks the frame brought.
 */
#include "kit/garage/skidmark.h"

#include "platform/render/meshfilter.h"
#include "platform/render/meshrenderer.h"

namespace QVX::Garage {

using engine::Vector3;

void Skidmark::Awake() {
  // maxMarks is the divisor for every slot number, so it must not be zero.
  if (maxMarks < 1) maxMarks = 1;
  skidmarks.assign(static_cast<size_t>(maxMarks), SkidMarkSection{});
  if (!GetGameObject().GetComponent<engine::MeshFilter>()) GetGameObject().AddComponent<engine::MeshFilter>();
  if (!GetGameObject().GetComponent<engine::MeshRenderer>()) GetGameObject().AddComponent<engine::MeshRenderer>();
  auto* filter = GetGameObject().GetComponent<engine::MeshFilter>();
  if (!filter->SharedMesh()) filter->SetSharedMesh(std::make_shared<engine::Mesh>("Skidmarks"));
}

const SkidMarkSection* Skidmark::Section(int mark) const {
  // The oldest mark in a full ring also counts as gone, because its slot is the next to be
  // overwritten. With maxMarks 4 and numMarks 6, mark 2 is refused: mark 6 will take slot 2, and
  // AddSkidMark must not read its predecessor from the slot it is writing.
  if (mark < 0 || mark >= numMarks || mark <= numMarks - maxMarks || skidmarks.empty()) return nullptr;
  return &skidmarks[static_cast<size_t>(mark % maxMarks)];
}

int Skidmark::AddSkidMark(const Vector3& pos, const Vector3& normal, float intensity, int lastIndex) {
  if (intensity > 1.0f) intensity = 1.0f;
  if (intensity < 0.0f) return -1;
  if (skidmarks.empty()) Awake();
  const Vector3 raised = pos + normal * groundOffset;
  const SkidMarkSection* last = Section(lastIndex);
  if (last && engine::Vec3::Distance(raised, last->pos) < minDistance) return lastIndex;
  SkidMarkSection& curr = skidmarks[static_cast<size_t>(numMarks % maxMarks)];
  curr.pos = raised;
  curr.normal = normal;
  curr.intensity = intensity;
  curr.lastIndex = last ? lastIndex : -1;
  if (last) {
    // Sideways to both the travel and the ground normal; each edge lies half a width out, 0.1 for
    // the default 0.2.
    const Vector3 across = engine::Vec3::Normalize(engine::Vec3::Cross(curr.pos - last->pos, normal));
    curr.posl = curr.pos + across * (markWidth * 0.5f);
    curr.posr = curr.pos - across * (markWidth * 0.5f);
    curr.tangent = {across.x, across.y, across.z, 1.0f};
    if (last->lastIndex == -1) {
      // A strip's first section takes its edges from the second.
      SkidMarkSection& first = skidmarks[static_cast<size_t>(lastIndex % maxMarks)];
      first.tangent = curr.tangent;
      first.posl = first.pos + across * (markWidth * 0.5f);
      first.posr = first.pos - across * (markWidth * 0.5f);
    }
  }
  ++numMarks;
  updated = true;
  return numMarks - 1;
}

void Skidmark::LateUpdate() {
  if (!updated) return;
  updated = false;
  RebuildMesh();
}

void Skidmark::RebuildMesh() {
  std::vector<Vector3> vertices, normals;
  std::vector<engine::Vector4> tangents;
  std::vector<engine::Color> colors;
  std::vector<engine::Vector2> uvs;
  std::vector<int> triangles;
  const int written = numMarks < maxMarks ? numMarks : maxMarks;
  for (int i = 0; i < written; ++i) {
    const SkidMarkSection& curr = skidmarks[static_cast<size_t>(i)];
    // A strip's first section, or one whose predecessor has been reused, draws no quad of its own.
    const SkidMarkSection* last = curr.lastIndex > numMarks - maxMarks ? Section(curr.lastIndex) : nullptr;
    if (!last) continue;
    const int k = static_cast<int>(vertices.size());
    vertices.insert(vertices.end(), {last->posl, last->posr, curr.posl, curr.posr});
    normals.insert(normals.end(), {last->normal, last->normal, curr.normal, curr.normal});
    tangents.insert(tangents.end(), {last->tangent, last->tangent, curr.tangent, curr.tangent});
    // Black, with the intensity as alpha, so darkness blends from one section to the next.
    const engine::Color before{0, 0, 0, last->intensity}, now{0, 0, 0, curr.intensity};
    colors.insert(colors.end(), {before, before, now, now});
    uvs.insert(uvs.end(), {{0, 0}, {1, 0}, {0, 1}, {1, 1}});
    // Two triangles with the same winding: for the second quad k is 4, giving 4, 6, 5 and 6, 7, 5.
    triangles.insert(triangles.end(), {k, k + 2, k + 1, k + 2, k + 3, k + 1});
  }
  engine::Mesh* mesh = GetGameObject().GetComponent<engine::MeshFilter>()->GetMesh();
  if (!mesh) return;
  // Cleared first, since the old triangles could point past the end of a shorter vertex list.
  mesh->Clear();
  mesh->SetVertices(std::move(vertices));
  mesh->SetNormals(std::move(normals));
  mesh->SetTangents(std::move(tangents));
  mesh->SetColors(std::move(colors));
  mesh->SetUV(std::move(uvs));
  mesh->SetTriangles(std::move(triangles));
}

}  // namespace QVX::Garage
