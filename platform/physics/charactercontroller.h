#pragma once
// A character that walks instead of being simulated: an upright capsule moved by
// Move, which slides along walls, climbs steps up to StepOffset, treats ground
// steeper than SlopeLimit as wall and keeps SkinWidth clear of surfaces. It is a
// collider too: ray casts hit it, triggers see it, and simulated bodies bump into it.
#include <vector>

#include "platform/physics/collider.h"
#include "platform/physics/controllercolliderhit.h"

namespace engine {

enum class CollisionFlags : int { None = 0, Sides = 1, Above = 2, Below = 4 };
constexpr CollisionFlags operator|(CollisionFlags a, CollisionFlags b) {
  return static_cast<CollisionFlags>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr CollisionFlags operator&(CollisionFlags a, CollisionFlags b) {
  return static_cast<CollisionFlags>(static_cast<int>(a) & static_cast<int>(b));
}
constexpr bool Has(CollisionFlags set, CollisionFlags flag) {
  return (set & flag) == flag && flag != CollisionFlags::None;
}

class CharacterController : public Collider {
 public:
  // Moves by motion (world space, metres) and reports what it touched. Each surface
  // hit calls OnControllerColliderHit on the components of this object, after the move.
  CollisionFlags Move(const Vector3& motion);
  // Walks at speed (metres per second, its vertical part ignored) with gravity;
  // returns IsGrounded().
  bool SimpleMove(const Vector3& speed);

  bool IsGrounded() const { return grounded_; }
  Vector3 Velocity() const { return velocity_; }
  CollisionFlags Flags() const { return flags_; }

  float Height() const { return height_; }
  void SetHeight(float h);
  float Radius() const { return radius_; }
  void SetRadius(float r);
  Vector3 Center() const { return center_; }
  void SetCenter(const Vector3& c);
  float SlopeLimit() const { return slopeLimit_; }  // degrees
  void SetSlopeLimit(float degrees);
  float StepOffset() const { return stepOffset_; }
  void SetStepOffset(float metres);
  float SkinWidth() const { return skinWidth_; }
  void SetSkinWidth(float metres);
  float MinMoveDistance() const { return minMoveDistance_; }
  void SetMinMoveDistance(float metres);

  std::unique_ptr<ColliderShape> BuildShape(const Vector3& scale, bool onBody) const override;
  // A controller moves: it is never static geometry.
  void AppendTriangles(StaticGeometry&) const override {}
  bool IsController() const override { return true; }

 private:
  struct Attempt;
  class Mover;
  Vector3 Depenetrate(const Vector3& position);
  void DeliverHits(const std::vector<ControllerColliderHit>& hits);

  float height_ = 2.0f;
  float radius_ = 0.5f;
  Vector3 center_{0.0f};
  float slopeLimit_ = 45.0f;
  float stepOffset_ = 0.3f;
  float skinWidth_ = 0.08f;
  float minMoveDistance_ = 0.001f;

  bool grounded_ = false;
  CollisionFlags flags_ = CollisionFlags::None;
  Vector3 velocity_{0.0f};
  Vector3 fallVelocity_{0.0f};  // gravity gathered by SimpleMove while airborne
};

}  // namespace engine
