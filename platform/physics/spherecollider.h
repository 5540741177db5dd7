#pragma once
// A sphere of Radius around Center; the radius scales with the largest scale axis.
#include "platform/physics/collider.h"

namespace engine {

class SphereCollider : public Collider {
 public:
  Vector3 Center() const { return center_; }
  void SetCenter(const Vector3& c);
  float Radius() const { return radius_; }
  void SetRadius(float r);  // made positive

  std::unique_ptr<ColliderShape> BuildShape(const Vector3& scale, bool onBody) const override;
  void AppendTriangles(StaticGeometry& out) const override;

 private:
  float ScaledRadius(const Vector3& scale) const;
  Vector3 center_{0.0f};
  float radius_ = 0.5f;
};

}  // namespace engine
