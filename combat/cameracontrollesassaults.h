#pragma once
// The touch look of the first-person camera: dragging a finger anywhere but on the
// movement stick turns the view, scaled by the field of view, the number of fingers and
// the stored sensitivity step. It also eases the camera's field of view toward the one
// the gun in hand asks for and adds a slight idle wobble. It runs in the physics step.
#include <vector>

#include "platform/core/core.h"
#include "platform/render/camera.h"
#include "platform/ui/graphicraycaster.h"

class CameraControllesAssaults : public engine::Behaviour {
 public:
  static inline engine::Handle<CameraControllesAssaults> myScript;
  static inline float _targetFieldOfView = 60.0f;  // written every frame by the gun in hand
  static inline float speed = 20.0f;               // degrees per second of field-of-view change
  static inline bool IsThrowinggrenade = false;    // a throw runs while aiming

  float rotationX = 0.0f;  // target yaw
  float rotationY = 0.0f;  // target pitch
  engine::Vector2 FinalRotWithLerp{0.0f};  // smoothed yaw (x) and pitch (y)
  float extraXVal = 0.0f;
  float extraYVal = 0.0f;
  float _minYAngle = -60.0f;
  float _maxYAngle = 60.0f;
  engine::Handle<engine::Camera> _targetCamera;
  engine::Handle<engine::Camera> Thiscam;
  engine::Handle<engine::Camera> _Camera;  // takes Thiscam's field of view after each step
  engine::Handle<engine::GameObject> M_opponent;  // turned with the yaw alone
  std::vector<int> Sensitivityvalues{200, 300, 500, 600, 700, 800, 850, 900, 950, 1000, 1050};
  int Ignorevalue = -1;  // index of the touch that is on the movement stick
  bool Ignorenow = false;
  engine::Handle<engine::GraphicRaycaster> _Raycaster;

  void Awake() override;
  void Start() override;
  void FixedUpdate() override;

  // The sensitivity of the stored step; a step outside the table takes its nearest end.
  int Sensitivity() const;

 private:
  void EaseFieldOfView(float dt);
  bool IsOverJoystick(const engine::Vector2& screenPoint) const;
  void ApplyRotation();
};
