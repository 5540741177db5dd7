#pragma once
// A box: Size along the object's axes, centred at Center (both local, scaled with
// the transform).
#include "platform/physics/collider.h"

namespace engine {

class BoxCollider : public Collider {
 public:
  Vector3 Center() const { return center_; }
  void SetCenter(const Vector3& c);
  Vector3 Size() const { return size_; }
  void SetSize(const Vector3& s);  // each axis made positive

  std::unique_ptr<ColliderShape> BuildShape(const Vector3& scale, bool onBody) const override;
  void AppendTriangles(StaticGeometry& out) const override;

 private:
  Vector3 center_{0.0f};
  Vector3 size_{1.0f};
};

}  // namespace engine
