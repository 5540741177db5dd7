#include "combat/virtualjoystick.h"

#include "platform/input/input.h"
#include "platform/ui/recttransform.h"
#include "platform/ui/recttransformutility.h"

using namespace engine;

void Virtualjoystick::Start() { Bgimage = GetComponent<Image>(); }

void Virtualjoystick::OnDrag(const PointerEventData& eventData) {
  Image* bg = Bgimage.Get();
  if (!bg) return;
  const RectTransform& rect = bg->GetRectTransform();
  Vector2 local{0.0f};
  if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(rect, eventData.position, local)) return;
  const Vector2 size = rect.GetRect().Size();
  if (size.x <= 0.0f || size.y <= 0.0f) return;  // a stick scaled to nothing maps no point
  const Vector2 p = local / size;
  // With the pivot at the background's lower right corner its centre maps to zero.
  inputvector = {2.0f * p.x + 1.0f, 0.0f, 2.0f * p.y - 1.0f};
  if (Vec3::Magnitude(inputvector) > 1.0f) inputvector = Vec3::Normalize(inputvector);
  if (Image* knob = Joystickimage.Get())
    knob->GetRectTransform().SetAnchoredPosition({inputvector.x * size.x * 0.5f, inputvector.z * size.y * 0.5f});
  Debug::Log("on run ");
}

void Virtualjoystick::OnPointerDown(const PointerEventData& eventData) {
  OnDrag(eventData);
  isJoystickmoving = true;
  Fingerid = LastTouchFingerId();
}

void Virtualjoystick::OnPointerUp(const PointerEventData& /*eventData*/) {
  inputvector = Vec3::Zero();
  if (Image* knob = Joystickimage.Get()) knob->GetRectTransform().SetAnchoredPosition({0.0f, 0.0f});
  isJoystickmoving = false;
  Fingerid = -1;
}

float Virtualjoystick::Horizontal() const {
  return inputvector.x != 0.0f ? inputvector.x : Input::GetAxis("Horizontal");
}

float Virtualjoystick::Vertical() const { return inputvector.z != 0.0f ? inputvector.z : Input::GetAxis("Vertical"); }

void Virtualjoystick::StoreFingerId1() { Fingerid1 = LastTouchFingerId(); }

int Virtualjoystick::LastTouchFingerId() {
  // A press by the mouse or a tap has no touch behind it.
  const int count = Input::TouchCount();
  return count > 0 ? Input::GetTouch(count - 1).fingerId : -1;
}
