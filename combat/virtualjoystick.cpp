#include "combat/virtualjoystick.h"

#include "combat/stickvector.h"
#include "platform/input/input.h"
#include "platform/ui/recttransform.h"

using namespace engine;

void Virtualjoystick::Start() { Bgimage = GetComponent<Image>(); }

void Virtualjoystick::OnDrag(const PointerEventData& eventData) {
  Image* bg = Bgimage.Get();
  if (!bg || !Stickvector::FromScreenPoint(bg->GetRectTransform(), eventData.position, inputvector)) return;
  if (Image* knob = Joystickimage.Get())
    knob->GetRectTransform().SetAnchoredPosition(Stickvector::KnobPosition(bg->GetRectTransform(), inputvector));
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
