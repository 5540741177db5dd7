#pragma once
// Draws a mesh deformed by a skeleton (none is simulated here).
#include <memory>

#include "platform/render/mesh.h"
#include "platform/render/renderer.h"

namespace engine {

class SkinnedMeshRenderer : public Renderer {
 public:
  Mesh* SharedMesh() const { return mesh_.get(); }
  void SetSharedMesh(std::shared_ptr<Mesh> mesh) { mesh_ = std::move(mesh); }

 private:
  std::shared_ptr<Mesh> mesh_;
};

}  // namespace engine
