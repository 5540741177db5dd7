#pragma once
// The skydive's orbit camera: it circles the falling player by touch drags (any finger
// but the one on the skydive stick) and follows it, pulling back and slowing once the
// parachute is open.
#include "platform/core/core.h"
#include "platform/ui/graphicraycaster.h"

class Playerflycontroller;

class MouseOrbitImproved : public engine::Behaviour {
 public:
  static inline engine::Handle<MouseOrbitImproved> instance;
  static inline bool isRotatenow = false;

  engine::Handle<engine::GameObject> target;
  float distance = 5.0f;
  float xSpeed = 120.0f;
  float ySpeed = 120.0f;
  float yMinLimit = -20.0f;
  float yMaxLimit = 80.0f;
  float distanceMin = 0.5f;
  float distanceMax = 15.0f;
  float x = 0.0f;
  float y = 0.0f;
  float Speedofcam = 5.0f;
  float Desiredcamspeed = 8.0f;
  float Lerp_Roation = 15.0f;
  engine::Handle<engine::GraphicRaycaster> _Raycaster;
  engine::Handle<Playerflycontroller> _Playerflycontroller;
  int Ignorevalue = -1;

  void Awake() override { instance = this; }
  void Start() override;
  void FixedUpdate() override;

  void Rotatenow();
  static float ClampAngle(float angle, float min, float max);

 private:
  bool IsOverStick(const engine::Vector2& screenPoint) const;
  void Follow(float dt);
};
