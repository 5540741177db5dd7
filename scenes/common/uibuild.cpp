/*
 * Creates named UI objects with their rects and components, the richer helpers building on the
 * simpler ones: text and buttons start from a plain rect, and a button adds an image and a label.
 * The caller gets a pointer to the part it is most likely to set up next and can reach the object
 * through it.
 */
#include "scenes/common/uibuild.h"

using namespace engine;

namespace scenes::ui {

Canvas* MakeCanvas(const std::string& name, int sortingOrder, Transform* parent) {
  GameObject* o = GameObject::Create(name, parent);
  RectTransform::Of(*o);
  auto* canvas = o->AddComponent<Canvas>();
  canvas->SetSortingOrder(sortingOrder);
  o->AddComponent<GraphicRaycaster>();
  return canvas;
}

GameObject* MakeRect(const std::string& name, Transform* parent, Vector2 size, Vector2 position) {
  GameObject* o = GameObject::Create(name, parent);
  RectTransform& r = RectTransform::Of(*o);
  r.SetSizeDelta(size);
  r.SetAnchoredPosition(position);
  return o;
}

GameObject* MakeStretch(const std::string& name, Transform* parent) {
  GameObject* o = GameObject::Create(name, parent);
  RectTransform& r = RectTransform::Of(*o);
  r.SetAnchorMin({0, 0});
  r.SetAnchorMax({1, 1});
  // With the anchors on the parent's opposite corners, the size delta is added to the parent's
  // size, so zero makes the rect match it exactly, also after the parent is resized.
  r.SetSizeDelta({0, 0});
  r.SetAnchoredPosition({0, 0});
  return o;
}

Image* MakeImage(GameObject& object, const Color& color, bool takesPointers) {
  auto* image = object.AddComponent<Image>();
  image->SetColor(color);
  image->SetRaycastTarget(takesPointers);
  return image;
}

Text* MakeText(const std::string& name, Transform* parent, const std::string& text, Vector2 size, Vector2 position) {
  GameObject* o = MakeRect(name, parent, size, position);
  auto* t = o->AddComponent<Text>();
  t->SetText(text);
  t->SetRaycastTarget(false);
  t->SetAlignment(TextAnchor::MiddleCenter);
  return t;
}

Button* MakeButton(const std::string& name, Transform* parent, const std::string& label, Vector2 size,
                   Vector2 position) {
  GameObject* o = MakeRect(name, parent, size, position);
  // This image is what catches the button's taps; the label on top lets pointers through.
  MakeImage(*o, Color::White(), true);
  auto* button = o->AddComponent<Button>();
  MakeText("Label", &o->GetTransform(), label, size);
  return button;
}

}  // namespace scenes::ui
