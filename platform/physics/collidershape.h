#pragma once
// A collider's Bullet shape with the data it points at. Meshes and height fields
// reference their arrays, so the arrays live here and go after the shape.
#include <BulletCollision/CollisionShapes/btTriangleMesh.h>
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

namespace engine {

struct ColliderShape {
  std::unique_ptr<btTriangleMesh> mesh;  // triangles of a mesh or sized plane
  std::vector<float> heights;            // samples of a height field, in metres
  std::unique_ptr<btCollisionShape> shape;
  // Where the shape sits in its transform's frame (position and rotation, no
  // scale: the scale is already in the shape's dimensions).
  btTransform offset = btTransform::getIdentity();

  ~ColliderShape() { shape.reset(); }
};

}  // namespace engine
