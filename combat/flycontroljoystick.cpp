/*
 * Turns pointer events into inputvector, whose x and z are the two stick axes, and leaves the knob
 * and axis work to Stickvector. The moving flag and finger ids are static, so all sticks of this
 * class share them.
 */
#include "combat/flycontroljoystick.h"

#include "combat/stickvector.h"

using namespace engine;

void Flycontroljoystick::Start() { Bgimage = GetComponent<Image>(); }

void Flycontroljoystick::OnDrag(const PointerEventData& eventData) {
  Stickvector::Follow(Bgimage.Get(), Joystickimage.Get(), eventData.position, inputvector);
}

void Flycontroljoystick::OnPointerDown(const PointerEventData& eventData) {
  // A press counts as a first drag, so the knob jumps to the finger before it moves.
  OnDrag(eventData);
  isJoystickmoving = true;
  StoreFingerId();
}

void Flycontroljoystick::OnPointerUp(const PointerEventData& /*eventData*/) {
  Stickvector::Release(Joystickimage.Get(), inputvector);
  isJoystickmoving = false;
  Fingerid = -1;
}

float Flycontroljoystick::Horizontal() const { return Stickvector::AxisOr(inputvector.x, "Horizontal"); }

float Flycontroljoystick::Vertical() const { return Stickvector::AxisOr(inputvector.z, "Vertical"); }

void Flycontroljoystick::StoreFingerId() { Fingerid = Stickvector::LastTouchFingerId(); }

void Flycontroljoystick::StoreFingerId1() { Fingerid1 = Stickvector::LastTouchFingerId(); }
