#pragma once
// The triangles a navigation mesh is built from, in world space: the physics
// service's static geometry, or any triangle soup of the same shape.
#include "platform/physics/staticgeometry.h"

namespace engine {

using NavMeshGeometry = StaticGeometry;

}  // namespace engine
