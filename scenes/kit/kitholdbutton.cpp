#include "scenes/kit/kitholdbutton.h"

#include <cmath>

#include "platform/input/input.h"
#include "platform/input/virtualinput.h"
#include "platform/ui/image.h"
#include "platform/ui/screen.h"

namespace scenes {

void KitHoldButton::Awake() {
  if (!engine::VirtualInput::ButtonExists(virtualName_)) engine::VirtualInput::RegisterButton(virtualName_);
}

bool KitHoldButton::Inside(const engine::Vector2& screenPoint) const {
  const engine::Vector3 p = GetTransform().Position();
  const engine::Vector3 s = GetTransform().LocalScale();
  const float x = screenPoint.x / static_cast<float>(engine::Screen::Width());
  const float y = screenPoint.y / static_cast<float>(engine::Screen::Height());
  return std::fabs(x - p.x) <= 0.5f * s.x && std::fabs(y - p.y) <= 0.5f * s.y;
}

void KitHoldButton::Update() {
  bool touched = false;
  for (int i = 0; i < engine::Input::TouchCount(); ++i) {
    const engine::Touch touch = engine::Input::GetTouch(i);
    if (touch.phase != engine::TouchPhase::Ended && touch.phase != engine::TouchPhase::Canceled)
      touched = Inside(touch.position) || touched;
  }
  if (engine::Input::GetMouseButton(0)) {
    const engine::Vector3 mouse = engine::Input::MousePosition();
    touched = Inside({mouse.x, mouse.y}) || touched;
  }
  if (touched == held_) return;
  held_ = touched;
  if (held_)
    engine::VirtualInput::SetButtonDown(virtualName_);
  else
    engine::VirtualInput::SetButtonUp(virtualName_);
}

void KitHoldButton::OnDisable() {
  if (held_) engine::VirtualInput::SetButtonUp(virtualName_);
  held_ = false;
}

KitHoldButton* MakeKitHoldButton(const std::string& name, float x, float y, float w, float h,
                                 engine::Transform* parent) {
  engine::GameObject* object = engine::GameObject::Create(name, parent);
  object->GetTransform().SetPosition({x, y, 0.0f});
  object->GetTransform().SetLocalScale({w, h, 1.0f});
  object->AddComponent<engine::Image>();
  return object->AddComponent<KitHoldButton>(name);
}

}  // namespace scenes
