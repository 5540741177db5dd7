#include "scenes/gameplay/autopilotfingers.h"

#include <cmath>

#include "platform/input/inputstate.h"
#include "scenes/gameplay/gameplaycontrols.h"

using namespace engine;

namespace scenes::autopilot {

namespace {

constexpr float kStickReach = 0.45f;         // of the stick's width from its centre
constexpr Vector2 kLookBox{160.0f, 110.0f};  // half size of the box a look drag stays in

}  // namespace

void StickFinger::Hold(InputState& device, const Rect& area, Vector2 stick) {
  if (area.width <= 0.0f || area.height <= 0.0f || Vec2::Magnitude(stick) < 1e-3f) {
    Lift(device);
    return;
  }
  const Vector2 centre = area.Center();
  stick = Vec2::ClampMagnitude(stick, 1.0f);
  if (!down_) {
    // Down at rest first: the stick takes the finger as it lands and follows its drag.
    device.BeginTouch(id_, centre);
    down_ = true;
    return;
  }
  const float reach = kStickReach * std::min(area.width, area.height);
  device.MoveTouch(id_, centre + stick * reach);
}

void StickFinger::Lift(InputState& device) {
  if (down_) device.EndTouch(id_);
  down_ = false;
}

void LookFinger::Drag(InputState& device, Vector2 home, Vector2 pixels) {
  if (down_ && Vec2::Distance(home, home_) > 1.0f) Lift(device);  // the screen changed
  if (!down_) {
    home_ = home;
    at_ = home;
    device.BeginTouch(id_, at_);
    down_ = true;
    return;
  }
  const Vector2 next = at_ + pixels;
  if (std::fabs(next.x - home_.x) > kLookBox.x || std::fabs(next.y - home_.y) > kLookBox.y) {
    Lift(device);  // starts over at the point next frame
    return;
  }
  at_ = next;
  device.MoveTouch(id_, at_);
}

void LookFinger::Lift(InputState& device) {
  if (down_) device.EndTouch(id_);
  down_ = false;
}

void HoldFinger::Hold(InputState& device, const std::string& button) {
  Vector2 centre{0.0f};
  if (!gameplaycontrols::WidgetCenter(button, centre)) {
    Lift(device);
    return;
  }
  if (!down_) device.BeginTouch(id_, centre);
  down_ = true;
}

void HoldFinger::Lift(InputState& device) {
  if (down_) device.EndTouch(id_);
  down_ = false;
}

}  // namespace scenes::autopilot
