#pragma once
// A capsule of total Height (end caps included) along Direction (0 = x, 1 = y,
// 2 = z) of the object, with Radius, centred at Center.
#include "platform/physics/collider.h"

namespace engine {

class CapsuleCollider : public Collider {
 public:
  Vector3 Center() const { return center_; }
  void SetCenter(const Vector3& c);
  float Radius() const { return radius_; }
  void SetRadius(float r);
  float Height() const { return height_; }
  void SetHeight(float h);
  int Direction() const { return direction_; }
  void SetDirection(int axis);  // 0, 1 or 2; anything else is refused

  std::unique_ptr<ColliderShape> BuildShape(const Vector3& scale, bool onBody) const override;
  void AppendTriangles(StaticGeometry& out) const override;

 private:
  // Scaled radius and half the length of the straight part.
  void Dimensions(const Vector3& scale, float& radius, float& halfCylinder) const;
  Vector3 center_{0.0f};
  float radius_ = 0.5f;
  float height_ = 2.0f;
  int direction_ = 1;
};

}  // namespace engine
