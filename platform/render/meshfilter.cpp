/*
 * Clones the shared mesh on the first GetMesh and returns that same copy until SetSharedMesh
 * replaces it.
 */
#include "platform/render/meshfilter.h"

namespace engine {

void MeshFilter::SetSharedMesh(std::shared_ptr<Mesh> mesh) {
  mesh_ = std::move(mesh);
  // The new mesh may have other users, so the next GetMesh must clone again.
  owned_ = false;
}

Mesh* MeshFilter::GetMesh() {
  if (!mesh_) return nullptr;
  if (!owned_) {
    auto copy = std::make_shared<Mesh>(*mesh_);
    copy->SetName(copy->Name() + " Instance");
    mesh_ = std::move(copy);
    owned_ = true;
  }
  return mesh_.get();
}

}  // namespace engine
