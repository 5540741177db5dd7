#pragma once
// Triangles of the primitive shapes, in world space with outward winding, for
// CollectStaticGeometry.
#include "platform/core/mathf.h"

namespace engine {

struct StaticGeometry;

void AppendBox(StaticGeometry& out, const Vector3& centre, const Quaternion& rotation, const Vector3& halfExtents);
// A capsule along the rotation's y axis; halfCylinder 0 makes a sphere.
void AppendCapsule(StaticGeometry& out, const Vector3& centre, const Quaternion& rotation, float radius,
                   float halfCylinder);
// A rectangle facing the rotation's y axis.
void AppendQuad(StaticGeometry& out, const Vector3& centre, const Quaternion& rotation, float halfX, float halfZ);

}  // namespace engine
