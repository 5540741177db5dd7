/*
 * Turns a box given by centre and size into a Bullet shape or into triangles, and reports each
 * change through ShapeChanged. BuildShape gets the scale from its caller, while AppendTriangles
 * takes it from the transform.
 */
#include "platform/physics/boxcollider.h"

#include <algorithm>

#include "platform/core/transform.h"
#include "platform/physics/bulletmath.h"
#include "platform/physics/collidershape.h"
#include "platform/physics/shapemesh.h"

namespace engine {

void BoxCollider::SetCenter(const Vector3& c) {
  center_ = c;
  ShapeChanged();
}

void BoxCollider::SetSize(const Vector3& s) {
  size_ = bt::Abs(s);
  ShapeChanged();
}

std::unique_ptr<ColliderShape> BoxCollider::BuildShape(const Vector3& scale, bool /*onBody*/) const {
  Vector3 half = size_ * scale * 0.5f;
  auto s = std::make_unique<ColliderShape>();
  auto box = std::make_unique<btBoxShape>(bt::ToBt(half));
  // Bullet keeps its margin inside the box; a thin box needs a thinner one.
  float thinnest = std::min({half.x, half.y, half.z});
  // Half sizes down to 0.01 give a margin of 0.005; from 0.08 up it stays at 0.04, and a flat box
  // still gets 0.0005.
  box->setMargin(std::clamp(thinnest * 0.5f, 0.0005f, 0.04f));
  s->shape = std::move(box);
  s->offset.setOrigin(bt::ToBt(center_ * scale));
  return s;
}

void BoxCollider::AppendTriangles(StaticGeometry& out) const {
  const Transform& t = GetTransform();
  AppendBox(out, t.TransformPoint(center_), t.Rotation(), size_ * AbsScale() * 0.5f);
}

}  // namespace engine
