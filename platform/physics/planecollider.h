#pragma once
// Ground plane through the object's origin, facing its up axis: a Size.x by Size.y
// rectangle (along the object's x and z), or, when Infinite, a solid half-space.
// Planes are static ground only.
#include "platform/physics/collider.h"

namespace engine {

class PlaneCollider : public Collider {
 public:
  Vector2 Size() const { return size_; }
  void SetSize(const Vector2& s);
  bool Infinite() const { return infinite_; }
  void SetInfinite(bool on);

  std::unique_ptr<ColliderShape> BuildShape(const Vector3& scale, bool onBody) const override;
  void AppendTriangles(StaticGeometry& out) const override;
  bool CanJoinBody() const override { return false; }

 private:
  Vector2 size_{10.0f, 10.0f};
  bool infinite_ = false;
};

}  // namespace engine
