#include "combat/flycontroljoystick.h"

#include "combat/stickvector.h"
#include "platform/input/input.h"
#include "platform/ui/recttransform.h"

using namespace engine;

namespace {

int LastTouchFingerId() {
  const int count = Input::TouchCount();
  return count > 0 ? Input::GetTouch(count - 1).fingerId : -1;
}

}  // namespace

void Flycontroljoystick::Start() { Bgimage = GetComponent<Image>(); }

void Flycontroljoystick::OnDrag(const PointerEventData& eventData) {
  Image* bg = Bgimage.Get();
  if (!bg || !Stickvector::FromScreenPoint(bg->GetRectTransform(), eventData.position, inputvector)) return;
  if (Image* knob = Joystickimage.Get())
    knob->GetRectTransform().SetAnchoredPosition(Stickvector::KnobPosition(bg->GetRectTransform(), inputvector));
}

void Flycontroljoystick::OnPointerDown(const PointerEventData& eventData) {
  OnDrag(eventData);
  isJoystickmoving = true;
  StoreFingerId();
}

void Flycontroljoystick::OnPointerUp(const PointerEventData& /*eventData*/) {
  inputvector = Vec3::Zero();
  if (Image* knob = Joystickimage.Get()) knob->GetRectTransform().SetAnchoredPosition({0.0f, 0.0f});
  isJoystickmoving = false;
  Fingerid = -1;
}

float Flycontroljoystick::Horizontal() const {
  return inputvector.x != 0.0f ? inputvector.x : Input::GetAxis("Horizontal");
}

float Flycontroljoystick::Vertical() const {
  return inputvector.z != 0.0f ? inputvector.z : Input::GetAxis("Vertical");
}

void Flycontroljoystick::StoreFingerId() { Fingerid = LastTouchFingerId(); }

void Flycontroljoystick::StoreFingerId1() { Fingerid1 = LastTouchFingerId(); }
