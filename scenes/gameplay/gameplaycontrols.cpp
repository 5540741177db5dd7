/*
 * Finds HUD widgets by name among the live scene objects and turns their corners into screen
 * rectangles and points for a finger to touch. Every call except the look point searches afresh,
 * so the answer follows widgets as they are shown, hidden or destroyed.
 */
#include "scenes/gameplay/gameplaycontrols.h"

#include "platform/core/core.h"
#include "platform/ui/recttransform.h"
#include "platform/ui/screen.h"

using namespace engine;

namespace scenes::gameplaycontrols {

namespace {

GameObject* FindActiveWidget(std::string_view name) {
  for (const auto& o : Engine::Current().Objects())
    if (o->Name() == name && o->ActiveInHierarchy() && !o->IsDestroying() && o->GetComponent<RectTransform>())
      return o.get();
  return nullptr;
}

// Needs a widget with a RectTransform, which the search above ensures. Corners 0 and 2 are
// opposite ones, so their difference gives width and height.
Rect ScreenRect(const GameObject& widget) {
  const RectTransform* rect = widget.GetComponent<RectTransform>();
  const auto corners = rect->GetWorldCorners();
  return {corners[0].x, corners[0].y, corners[2].x - corners[0].x, corners[2].y - corners[0].y};
}

}  // namespace

Rect JoystickRect() {
  const GameObject* stick = FindActiveWidget(kJoystick);
  return stick ? ScreenRect(*stick) : Rect{};
}

Rect FlyJoystickRect() {
  const GameObject* stick = FindActiveWidget(kFlyJoystick);
  return stick ? ScreenRect(*stick) : Rect{};
}

Vector2 LookPoint() {
  // Right of the screen's centre and above the buttons: no control lies there.
  return {static_cast<float>(Screen::Width()) * 0.7f, static_cast<float>(Screen::Height()) * 0.62f};
}

bool WidgetCenter(std::string_view name, Vector2& centre) {
  const GameObject* widget = FindActiveWidget(name);
  // The caller's point stays as it was when nothing is found.
  if (!widget) return false;
  centre = ScreenRect(*widget).Center();
  return true;
}

}  // namespace scenes::gameplaycontrols
