/*
 * Builds each widget in layers: Rect creates and places the object, Picture or Label puts the
 * graphic on it, and the two button builders share one template that uses all three. Nothing is
 * kept here between calls, so the caller does its wiring through the returned pointers.
 */
#include "scenes/gameplay/hudwidgets.h"

#include "scenes/common/uibuild.h"

using namespace engine;

namespace scenes::hud {

GameObject* Rect(const std::string& name, Transform* parent, const Place& place) {
  GameObject* o = GameObject::Create(name, parent);
  RectTransform& r = RectTransform::Of(*o);
  // With both anchors on one point the size delta is the widget's full size and does not grow with
  // the parent.
  r.SetAnchorMin(place.anchor);
  r.SetAnchorMax(place.anchor);
  r.SetPivot(place.pivot);
  r.SetSizeDelta(place.size);
  r.SetAnchoredPosition(place.position);
  return o;
}

Image* Picture(GameObject& object, const Color& color, bool takesPointers) {
  return ui::MakeImage(object, color, takesPointers);
}

Text* Label(const std::string& name, Transform* parent, const std::string& text, const Place& place) {
  GameObject* o = Rect(name, parent, place);
  auto* t = o->AddComponent<Text>();
  t->SetText(text);
  t->SetRaycastTarget(false);
  t->SetAlignment(TextAnchor::MiddleCenter);
  return t;
}

namespace {
template <class B>
B* MakeButton(const std::string& name, Transform* parent, const std::string& caption, const Place& place) {
  GameObject* o = Rect(name, parent, place);
  Picture(*o, Color::White(), true);
  auto* button = o->AddComponent<B>();
  // Only the size is passed on; Place's defaults then centre the caption on the button, whatever
  // anchor and pivot the button itself uses.
  Label("Label", &o->GetTransform(), caption, {.size = place.size});
  return button;
}
}  // namespace

Button* PushButton(const std::string& name, Transform* parent, const std::string& caption, const Place& place) {
  return MakeButton<Button>(name, parent, caption, place);
}

Holdbutton* HoldButton(const std::string& name, Transform* parent, const std::string& caption, const Place& place) {
  return MakeButton<Holdbutton>(name, parent, caption, place);
}

GameObject* Page(const std::string& name, Transform* parent, const Color& backdrop) {
  GameObject* page = ui::MakeStretch(name, parent);
  Picture(*page, backdrop, true);
  return page;
}

}  // namespace scenes::hud
