#pragma once
// A slow-motion zone for vehicles: a vehicle entering it slows time to 0.2 for
// slowmoTime real seconds while the zone's own camera watches it. The zone asks for its
// time through the kit's time arbiter, gives back normal time only when it was the one
// slowing it, and clears the primary camera only while that camera is its own.
#include "platform/core/core.h"

namespace engine {
class Camera;
class Collider;
}  // namespace engine

namespace QVX::Generic {

class GenericBulletTimeZone : public engine::Behaviour {
 public:
  static constexpr float SLOW_SCALE = 0.2f;
  static constexpr float NORMAL_STEP = 0.02f;

  float slowmoTime = 2.0f;
  float slowmoCounter = 0.0f;
  engine::Handle<engine::Camera> bulletTimeCamera;
  engine::Handle<engine::GameObject> transformForCamera;  // the object the camera looks at

  void Awake() override;
  void Update() override;
  void OnTriggerEnter(engine::Collider& other) override;

 private:
  bool slowing_ = false;  // this zone asked for the slow time in the last frame
};

}  // namespace QVX::Generic
