#pragma once
// The fingers an input driver puts on the combat HUD: one that holds a stick at a
// direction, one that drags the view toward a heading, and one that holds a button.
// Each states only what changed in the device, once per frame, and lifts when its
// control is gone.
#include <string>

#include "platform/core/mathf.h"
#include "platform/ui/rect.h"

namespace engine {
class InputState;
}

namespace scenes::autopilot {

// Holds a stick: down at the centre of its rect, then at `stick` (x sideways, y ahead,
// length at most 1) times most of the radius.
class StickFinger {
 public:
  explicit StickFinger(int fingerId) : id_(fingerId) {}
  // An empty rect, or a zero stick, lifts the finger.
  void Hold(engine::InputState& device, const engine::Rect& area, engine::Vector2 stick);
  void Lift(engine::InputState& device);
  bool IsDown() const { return down_; }

 private:
  int id_;
  bool down_ = false;
};

// Drags the view: each frame it moves by the pixels asked, inside a box around the
// look point; a drag that would leave the box lifts and starts over at the point.
class LookFinger {
 public:
  explicit LookFinger(int fingerId) : id_(fingerId) {}
  void Drag(engine::InputState& device, engine::Vector2 home, engine::Vector2 pixels);
  void Lift(engine::InputState& device);

 private:
  int id_;
  bool down_ = false;
  engine::Vector2 at_{0.0f};
  engine::Vector2 home_{0.0f};
};

// Holds a named HUD button with a finger at its centre.
class HoldFinger {
 public:
  explicit HoldFinger(int fingerId) : id_(fingerId) {}
  // Lifts instead when the button is not shown.
  void Hold(engine::InputState& device, const std::string& button);
  void Lift(engine::InputState& device);
  bool IsDown() const { return down_; }

 private:
  int id_;
  bool down_ = false;
};

}  // namespace scenes::autopilot
