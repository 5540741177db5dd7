/*
 * Update runs while Touch_Enable holds: it picks the pointer, scales it to the screen, then reads
 * and moves the slider.
 */
#include "combat/zoomscript.h"

#include "platform/input/input.h"
#include "platform/ui/screen.h"

using namespace engine;

void ZoomScript::Awake() { myScript = this; }

void ZoomScript::Start() {
  Input::SetMultiTouchEnabled(true);
  Height_Total = Height_Max - Height_Min;
}

void ZoomScript::Update() {
  if (!Touch_Enable) return;
  Vector2 pointer{Input::MousePosition().x, Input::MousePosition().y};
  bool released = Input::GetMouseButtonUp(0);
  if (Input::TouchCount() > 0) {
    const Touch touch = Input::GetTouch(0);
    pointer = touch.position;
    released = touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
  }
  Pos_Touch = {pointer.x / static_cast<float>(Screen::Width()), pointer.y / static_cast<float>(Screen::Height())};
  GameObject* slider = SliderObj.Get();
  // Pointers outside the band leave slider and value alone; an empty band would divide by zero
  // below.
  if (slider && Pos_Touch.y >= Height_Min && Pos_Touch.y <= Height_Max && Height_Total > 0.0f) {
    Transform& t = slider->GetTransform();
    const Vector3 before = t.Position();
    // Uses the height before the move; with the default band, 0.6 gives 0.4 / 0.6 * 0.8 * 20 =
    // 10.67, cut to 10.
    ZoomValue = static_cast<int>((before.y - Height_Min) / Height_Total * Height_Max * 10.0f * 2.0f);
    t.SetPosition({before.x, Pos_Touch.y, 10.0f});
  }
  if (released) Touch_Enable = false;
}
