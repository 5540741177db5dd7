#pragma once
// One of the motorbike's two wheels: its mesh, the axle the suspension moves, and the
// wheel collider the bike made for it.
#include "platform/core/core.h"

namespace engine {
class WheelCollider;
}

namespace QVX::Twinwheel {

struct MotorbikeWheel {
  engine::Handle<engine::GameObject> wheel;  // the mesh
  engine::Handle<engine::GameObject> axle;   // moved by the suspension
  engine::Handle<engine::WheelCollider> collider;
  engine::Vector3 startPos{0.0f};  // the axle's local position at start
  float rotation = 0.0f;           // visual spin, degrees
  float maxSteer = 0.0f;
  bool drive = false;
  float pos_y = 0.0f;
};

}  // namespace QVX::Twinwheel
