#pragma once
// Primitive shapes made at run time as render state only: an object with a mesh
// filter sharing one unit mesh per shape and a mesh renderer. A caller that wants the
// shape to collide adds its collider itself.
#include <memory>
#include <string>

#include "platform/core/gameobject.h"
#include "platform/render/mesh.h"

namespace engine {

enum class PrimitiveType { Sphere, Capsule, Cylinder, Cube, Plane, Quad };

class Primitive {
 public:
  static GameObject* Create(PrimitiveType type, Transform* parent = nullptr);
  // The unit mesh of that shape: diameter 1, height 2 for capsule and cylinder, edge 1
  // for the cube and quad, 10 by 10 for the plane.
  static std::shared_ptr<Mesh> SharedMesh(PrimitiveType type);
  static std::string Name(PrimitiveType type);
};

}  // namespace engine
