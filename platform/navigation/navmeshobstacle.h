#pragma once
// Something agents go around. A carving obstacle cuts its footprint (widened by the
// agent radius) out of the mesh, so paths are planned around it; a non-carving one
// only makes agents steer around it as they pass, as the crowd avoids a standing agent.
#include "platform/core/component.h"
#include "platform/core/mathf.h"
#include "platform/navigation/navmeshdata.h"

namespace engine {

class NavigationWorld;

enum class NavMeshObstacleShape { Capsule, Box };

class NavMeshObstacle : public Component {
 public:
  // Moving or resizing further than this re-cuts a carving obstacle.
  static constexpr float kCarveMoveThreshold = 0.1f;

  NavMeshObstacleShape Shape() const { return shape_; }
  void SetShape(NavMeshObstacleShape shape);
  Vector3 Center() const { return center_; }  // local
  void SetCenter(const Vector3& center);
  Vector3 Size() const { return size_; }  // local, of the box
  void SetSize(const Vector3& size);
  float Radius() const { return radius_; }  // local, of the capsule
  void SetRadius(float radius);
  float Height() const { return height_; }  // local, of the capsule
  void SetHeight(float height);
  bool Carve() const { return carve_; }
  void SetCarve(bool carve);

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  // ---- driven by NavigationWorld ----
  void Submit();    // carves, or stands in the crowd, at the current pose
  void Withdraw();  // undoes Submit
  void Sync();      // submits again when moved or changed
  void HoldProxy(); // puts the standing crowd member back where it belongs
  bool HasProxy() const { return proxyIndex_ >= 0; }
  float FootprintRadius() const;  // world units, of the circle that holds the footprint

 private:
  struct Pose {
    Vector3 center{0.0f};
    Vector3 halfExtents{0.0f};  // world
    float yaw = 0.0f;           // radians about up
  };
  Pose WorldPose() const;
  bool Moved(const Pose& now) const;

  NavMeshObstacleShape shape_ = NavMeshObstacleShape::Capsule;
  Vector3 center_{0.0f};
  Vector3 size_{1.0f};
  float radius_ = 0.5f;
  float height_ = 2.0f;
  bool carve_ = false;

  NavigationWorld* world_ = nullptr;  // set while enabled
  bool submitted_ = false;
  bool changed_ = false;
  Pose submittedPose_;
  ObstacleRef carveRef_ = 0;
  int proxyIndex_ = -1;
  Vector3 proxyFoot_{0.0f};
};

}  // namespace engine
