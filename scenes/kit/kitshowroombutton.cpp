/*
 * Turns a detected press into one GoToLeft or GoToRight call, the side being fixed when the button
 * is made. The showroom is held by handle and looked up at each press, so a press without a
 * showroom does nothing.
 */
#include "scenes/kit/kitshowroombutton.h"

#include "platform/ui/image.h"

namespace scenes {

void KitShowroomButton::DoWhenDetected() {
  QVX::Generic::ModelShowroom* showroom = showroom_.Get();
  if (!showroom) return;
  if (left_)
    showroom->GoToLeft();
  else
    showroom->GoToRight();
}

KitShowroomButton* MakeKitShowroomButton(const std::string& name, float x, float y,
                                         QVX::Generic::ModelShowroom* showroom, bool left) {
  engine::GameObject* object = engine::GameObject::Create(name);
  object->GetTransform().SetPosition({x, y, 0.0f});
  object->GetTransform().SetLocalScale({0.12f, 0.12f, 1.0f});
  object->AddComponent<engine::Image>();
  return object->AddComponent<KitShowroomButton>(showroom, left);
}

}  // namespace scenes
