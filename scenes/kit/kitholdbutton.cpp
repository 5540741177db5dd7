/*
 * Turns touches and the mouse into press and release calls on a named virtual button. Load makes
 * sure the name exists, then each UpdateExtended compares PressedNow with held_ and passes on only
 * the changes. OnDisable closes a press that is still open.
 */
#include "scenes/kit/kitholdbutton.h"

#include "platform/input/input.h"
#include "platform/input/virtualinput.h"
#include "platform/ui/image.h"
#include "platform/ui/screen.h"

namespace scenes {

void KitHoldButton::Load() {
  // The check lets buttons share a name, or one load twice, without registering it again.
  if (!engine::VirtualInput::ButtonExists(virtualName_)) engine::VirtualInput::RegisterButton(virtualName_);
}

bool KitHoldButton::PressedNow() {
  // A held button that is deactivated or starts to fade out therefore reads as released at the
  // next update.
  if (!buttonActive || GetFading() < 1.0f) return false;
  screenDimensions = {static_cast<float>(engine::Screen::Width()), static_cast<float>(engine::Screen::Height())};
  // Every finger counts on its own, not only the one that drives the mouse: a pedal
  // may be pressed while another finger works the joystick.
  bool inside = false;
  for (int i = 0; i < engine::Input::TouchCount(); ++i) {
    const engine::Touch touch = engine::Input::GetTouch(i);
    // A lifted finger is still listed with its final phase; counting it would prolong the press.
    if (touch.phase != engine::TouchPhase::Ended && touch.phase != engine::TouchPhase::Canceled)
      inside = Inside(touch.position) || inside;
  }
  if (engine::Input::GetMouseButton(0)) {
    const engine::Vector3 mouse = engine::Input::MousePosition();
    inside = Inside({mouse.x, mouse.y}) || inside;
  }
  return inside;
}

void KitHoldButton::UpdateExtended() {
  const bool pressed = PressedNow();
  // Readings of false, true, true, false send one down and one up.
  if (pressed == held_) return;
  held_ = pressed;
  if (held_)
    engine::VirtualInput::SetButtonDown(virtualName_);
  else
    engine::VirtualInput::SetButtonUp(virtualName_);
}

void KitHoldButton::OnDisable() {
  // A pedal that goes away while held lets go.
  if (held_) engine::VirtualInput::SetButtonUp(virtualName_);
  // Cleared so that a finger still resting there after re-enabling counts as a new press.
  held_ = false;
  Button2D::OnDisable();
}

KitHoldButton* MakeKitHoldButton(const std::string& name, float x, float y, float w, float h,
                                 engine::Transform* parent) {
  engine::GameObject* object = engine::GameObject::Create(name, parent);
  object->GetTransform().SetPosition({x, y, 0.0f});
  object->GetTransform().SetLocalScale({w, h, 1.0f});
  object->AddComponent<engine::Image>();
  // The object's name doubles as the virtual button's name.
  return object->AddComponent<KitHoldButton>(name);
}

}  // namespace scenes
