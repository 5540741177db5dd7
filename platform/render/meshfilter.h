#pragma once
// Holds the mesh a MeshRenderer draws. The shared mesh may be used by many objects;
// GetMesh gives this filter its own copy on first use, so editing it edits no other.
#include <memory>

#include "platform/core/component.h"
#include "platform/render/mesh.h"

namespace engine {

class MeshFilter : public Component {
 public:
  Mesh* SharedMesh() const { return mesh_.get(); }
  void SetSharedMesh(std::shared_ptr<Mesh> mesh);
  // The shared mesh itself, for handing it on to another filter.
  const std::shared_ptr<Mesh>& SharedMeshPointer() const { return mesh_; }
  // This filter's own copy ("<name> Instance"); null without a mesh.
  Mesh* GetMesh();

 private:
  std::shared_ptr<Mesh> mesh_;
  bool owned_ = false;
};

}  // namespace engine
