/*
 * Turns presses, drags and releases into inputvector, which Horizontal and Vertical read back
 * through the axis fallback, and tells the other players' copies of the body to run or idle.
 */
#include "combat/virtualjoystick.h"

#include "combat/stickvector.h"

using namespace engine;

void Virtualjoystick::Start() { Bgimage = GetComponent<Image>(); }

void Virtualjoystick::OnDrag(const PointerEventData& eventData) {
  // When Follow returns false the drag ends here, with no log line and no run call.
  if (!Stickvector::Follow(Bgimage.Get(), Joystickimage.Get(), eventData.position, inputvector)) return;
  Debug::Log("on run ");
  if (const NetworkView* body = M_BlockController.Get()) body->RPC("RunRpc", RpcTarget::Others);
}

void Virtualjoystick::OnPointerDown(const PointerEventData& eventData) {
  // A press is handled as a drag first, so the direction is taken from the touch point before the
  // finger moves.
  OnDrag(eventData);
  isJoystickmoving = true;
  Fingerid = LastTouchFingerId();
}

void Virtualjoystick::OnPointerUp(const PointerEventData& /*eventData*/) {
  Stickvector::Release(Joystickimage.Get(), inputvector);
  isJoystickmoving = false;
  Fingerid = -1;
  if (const NetworkView* body = M_BlockController.Get()) body->RPC("IdleRpc", RpcTarget::Others);
}

float Virtualjoystick::Horizontal() const { return Stickvector::AxisOr(inputvector.x, "Horizontal"); }

float Virtualjoystick::Vertical() const { return Stickvector::AxisOr(inputvector.z, "Vertical"); }

void Virtualjoystick::StoreFingerId1() { Fingerid1 = LastTouchFingerId(); }

int Virtualjoystick::LastTouchFingerId() { return Stickvector::LastTouchFingerId(); }
