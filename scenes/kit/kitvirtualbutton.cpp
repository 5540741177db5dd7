/*
 * Turns a detected touch on an on-screen button into a down and up of one named virtual button,
 * registered when the button loads.
 */
#include "scenes/kit/kitvirtualbutton.h"

#include "platform/input/virtualinput.h"
#include "platform/ui/image.h"

namespace scenes {

void KitVirtualButton::Load() {
  // A name already registered is reused, so two buttons may share one.
  if (!engine::VirtualInput::ButtonExists(virtualName_)) engine::VirtualInput::RegisterButton(virtualName_);
}

void KitVirtualButton::DoWhenDetected() {
  engine::VirtualInput::SetButtonDown(virtualName_);
  engine::VirtualInput::SetButtonUp(virtualName_);
}

KitVirtualButton* MakeKitVirtualButton(const std::string& name, float x, float y, float w, float h,
                                       engine::Transform* parent) {
  engine::GameObject* object = engine::GameObject::Create(name, parent);
  object->GetTransform().SetPosition({x, y, 0.0f});
  object->GetTransform().SetLocalScale({w, h, 1.0f});
  object->AddComponent<engine::Image>();
  // The object's name doubles as the virtual button's name.
  return object->AddComponent<KitVirtualButton>(name);
}

}  // namespace scenes
