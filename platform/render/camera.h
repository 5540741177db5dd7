#pragma once
// A camera's settings and its projection between the world and the screen. Screen
// points are pixels from the bottom-left with z the distance in front of the camera;
// viewport points are the same in 0..1. The camera looks along its forward (+z).
#include <vector>

#include "platform/core/component.h"
#include "platform/core/layers.h"
#include "platform/core/mathf.h"
#include "platform/render/ray.h"

namespace engine {

class Camera : public Component {
 public:
  // The enabled camera tagged "MainCamera" with the lowest depth; null if there is none.
  static Camera* Main();
  static std::vector<Camera*> AllCameras();

  float FieldOfView() const { return fieldOfView_; }  // vertical, degrees
  void SetFieldOfView(float degrees);                 // 0.00001..179
  float NearClipPlane() const { return near_; }
  void SetNearClipPlane(float d);                     // at least 0.01
  float FarClipPlane() const { return far_; }
  void SetFarClipPlane(float d) { far_ = d; }
  float Depth() const { return depth_; }
  void SetDepth(float depth) { depth_ = depth; }
  bool Orthographic() const { return orthographic_; }
  void SetOrthographic(bool on) { orthographic_ = on; }
  float OrthographicSize() const { return orthographicSize_; }  // half the view height
  void SetOrthographicSize(float size) { orthographicSize_ = size; }
  int CullingMask() const { return cullingMask_; }
  void SetCullingMask(int mask) { cullingMask_ = mask; }

  int PixelWidth() const;
  int PixelHeight() const;
  float Aspect() const;

  // From the near plane through the point.
  Ray ScreenPointToRay(const Vector3& screenPoint) const;
  Vector3 WorldToScreenPoint(const Vector3& world) const;
  Vector3 ScreenToWorldPoint(const Vector3& screen) const;
  Vector3 ViewportToWorldPoint(const Vector3& viewport) const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  // Half the view's width and height at one unit of distance (or in total, orthographic).
  Vector2 HalfExtent() const;
  Vector3 ViewportToWorld(float vx, float vy, float depth) const;

  float fieldOfView_ = 60.0f;
  float near_ = 0.3f;
  float far_ = 1000.0f;
  float depth_ = 0.0f;
  bool orthographic_ = false;
  float orthographicSize_ = 5.0f;
  int cullingMask_ = LayerMask::kEverything;
};

}  // namespace engine
