/*
 * Turns a mouse or touch press on a screen rectangle into a single button action. Update gates the
 * press, refreshes the screen size and tests each point with Inside, then calls DoWhenDetected and
 * DoPression in that order if any point hit. Inside also leaves its limits and the tested point in
 * fields, so they describe the last point tested.
 */
#include "kit/foundations/button2d.h"

#include "platform/input/input.h"
#include "platform/ui/screen.h"

namespace QVX::Generic {

namespace {
std::string Text(const engine::Vector2& v) { return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ")"; }
}  // namespace

bool Button2D::Inside(const engine::Vector2& point) {
  const engine::Vector3 p = GetTransform().Position();
  const engine::Vector3 scale = GetTransform().LocalScale();
  const float w = screenDimensions.x, h = screenDimensions.y;
  const float left = w * (p.x - 0.5f * scaleFactor.x * scale.x);
  const float right = w * (p.x + 0.5f * scaleFactor.x * scale.x);
  const float top = h * (p.y + 0.5f * scaleFactor.y * scale.y);
  const float bottom = h * (p.y - 0.5f * scaleFactor.y * scale.y);
  upLeftLimit = {left, top};
  downRightLimit = {right, bottom};
  mouseInScreenPosition = point;
  bool inside = true;
  const std::pair<bool, const char*> sides[] = {{point.x < left, "False here A"},
                                                {point.x > right, "False here B"},
                                                {point.y < bottom, "False here C"},
                                                {point.y > top, "False here D"}};
  for (const auto& [outside, line] : sides) {
    if (!outside) continue;
    inside = false;
    if (debugEnabled) engine::Debug::Log(line);
  }
  if (debugEnabled) {
    engine::Debug::Log("upLeftLimit: " + Text(upLeftLimit));
    engine::Debug::Log("downRightLimit: " + Text(downRightLimit));
    engine::Debug::Log("mouseInScreenPosition: " + Text(mouseInScreenPosition));
    engine::Debug::Log(std::string("Debug: ") + (inside ? "inside" : "outside"));
  }
  return inside;
}

void Button2D::Update() {
  UpdateExtended();
  PulseStep();
  // Cleared each frame, so both flags are true only in the frame of a hit.
  detected = false;
  mouseIsOver = false;
  if (buttonActive && counterBetweenPressions <= 0.0f && GetFading() >= 1.0f && engine::Input::GetMouseButton(0)) {
    // The lockout starts before the hit test, so a press that misses also blocks this button for
    // LOCKOUT.
    counterBetweenPressions = LOCKOUT;
    screenDimensions = {static_cast<float>(engine::Screen::Width()), static_cast<float>(engine::Screen::Height())};
    const engine::Vector3 mouse = engine::Input::MousePosition();
    mousePosition2D = {mouse.x, mouse.y};
    totalTouchList.clear();
    for (int i = 0; i < engine::Input::TouchCount(); ++i) totalTouchList.push_back(engine::Input::GetTouch(i).position);
    bool any = Inside(mousePosition2D);
    // Inside stands before the "or" so that it runs for every touch, even after a hit.
    for (const engine::Vector2& touch : totalTouchList) any = Inside(touch) || any;
    if (any) {
      mouseIsOver = true;
      detected = true;
    }
    if (debugEnabled) engine::Debug::Log(std::string("detected: ") + (detected ? "true" : "false"));
    // One press is one shot, whether the mouse, a touch or both lie inside.
    if (detected) {
      DoWhenDetected();
      DoPression();
    }
  }
  // Real time: a pause (time scale 0) must not lock the buttons for good.
  counterBetweenPressions -= engine::Time::UnscaledDeltaTime();
  if (counterBetweenPressions < 0.0f) counterBetweenPressions = 0.0f;
}

}  // namespace QVX::Generic
