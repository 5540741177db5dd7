/*
 * Finds widgets by name, checks with a raycast at the centre whether a tap would land on them, and
 * then sends that tap through the event system. Active and interactable state is tested before
 * reach, so a warning can say which of the two failed. No state is kept between calls, so an
 * answer holds only for the scene as it stands at that moment.
 */
#include "platform/ui/uidriver.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/ui/button.h"
#include "platform/ui/eventsystem.h"
#include "platform/ui/executeevents.h"
#include "platform/ui/inputfield.h"
#include "platform/ui/recttransform.h"

namespace engine {

namespace {
bool Usable(const Button& b, bool interactable) {
  return b.IsActiveAndEnabled() && (!interactable || b.IsInteractable());
}
}  // namespace

// A name with a slash is resolved as a path to one object, which must itself carry a usable
// Button. A bare name scans all buttons, so an unusable namesake is skipped and the first usable
// one found is returned.
Button* UiDriver::FindActiveButton(std::string_view nameOrPath, bool interactable) {
  if (nameOrPath.find('/') != std::string_view::npos) {
    GameObject* o = GameObject::Find(nameOrPath);
    Button* b = o ? o->GetComponent<Button>() : nullptr;
    return b && Usable(*b, interactable) ? b : nullptr;
  }
  for (Button* b : GameObject::FindObjectsOfType<Button>())
    if (b->Name() == nameOrPath && Usable(*b, interactable)) return b;
  return nullptr;
}

Button* UiDriver::FindButton(std::string_view nameOrPath) { return FindActiveButton(nameOrPath, true); }

Vector2 UiDriver::ScreenCenter(const Component& widget) {
  const auto corners = RectTransform::Of(widget.GetGameObject()).GetWorldCorners();
  // The midpoint of two opposite corners is the centre wherever the pivot lies: (100, 50) and
  // (300, 150) give (200, 100).
  const Vector3 c = (corners[0] + corners[2]) * 0.5f;
  return {c.x, c.y};
}

bool UiDriver::Reaches(const Component& widget, std::string* blocker) {
  std::vector<RaycastResult> hits = EventSystem::Current().RaycastAll(ScreenCenter(widget));
  GameObject* top = hits.empty() ? nullptr : hits.front().gameObject.Get();
  // The topmost hit is mapped to the object that would handle its click, so a hit on a part of the
  // widget can still count as reaching it.
  GameObject* target = ExecuteEvents::GetEventHandler<IPointerClickHandler>(top);
  if (target == &widget.GetGameObject()) return true;
  // An empty blocker means that the ray hit nothing, which callers report differently from a named
  // cover.
  if (blocker) *blocker = hits.empty() ? std::string() : hits.front().name;
  return false;
}

bool UiDriver::Click(std::string_view nameOrPath) {
  const std::string name(nameOrPath);
  Button* b = FindButton(nameOrPath);
  if (!b) {
    // Searches again without the interactable filter, only to choose the right warning.
    if (FindActiveButton(nameOrPath, false)) Debug::LogWarning("UiDriver: button '" + name + "' is not interactable");
    else Debug::LogWarning("UiDriver: no active button '" + name + "'");
    return false;
  }
  std::string blocker;
  if (!Reaches(*b, &blocker)) {
    if (blocker.empty()) Debug::LogWarning("UiDriver: nothing takes pointers at the centre of button '" + name + "'");
    else Debug::LogWarning("UiDriver: button '" + name + "' is covered by '" + blocker + "'");
    return false;
  }
  // Taken before the tap because the click's listeners may destroy the button; the result is
  // compared through the handle, not through b.
  Handle<GameObject> target(&b->GetGameObject());
  GameObject* clicked = EventSystem::Current().Tap(ScreenCenter(*b));
  return clicked && clicked == target.Get();
}

InputField* UiDriver::FocusField(std::string_view name) {
  InputField* field = nullptr;
  for (InputField* f : GameObject::FindObjectsOfType<InputField>())
    if (!field && f->Name() == name && f->IsActiveAndEnabled()) field = f;
  const std::string shown(name);
  if (!field) {
    Debug::LogWarning("UiDriver: no active input field '" + shown + "'");
    return nullptr;
  }
  std::string blocker;
  if (!Reaches(*field, &blocker)) {
    Debug::LogWarning("UiDriver: input field '" + shown + "' is covered by '" + blocker + "'");
    return nullptr;
  }
  Handle<InputField> target(field);
  EventSystem::Current().Tap(ScreenCenter(*field));
  // Reaching the field is not enough: it must have survived the tap and hold the focus.
  if (!target || !target->IsFocused()) {
    Debug::LogWarning("UiDriver: input field '" + shown + "' does not take typing now");
    return nullptr;
  }
  return target.Get();
}

bool UiDriver::CanClick(std::string_view nameOrPath) {
  const Button* b = FindButton(nameOrPath);
  return b && Reaches(*b, nullptr);
}

std::vector<std::string> UiDriver::ListInteractableButtons() {
  std::vector<std::string> names;
  for (Button* b : GameObject::FindObjectsOfType<Button>())
    if (Usable(*b, true) && Reaches(*b, nullptr)) names.push_back(b->Name());
  return names;
}

std::vector<UiDriver::Covered> UiDriver::CoveredButtons() {
  std::vector<Covered> covered;
  for (Button* b : GameObject::FindObjectsOfType<Button>()) {
    if (!Usable(*b, true) || Reaches(*b, nullptr)) continue;
    // Reaches gives only a name, so the ray is cast again to get the topmost object itself.
    std::vector<RaycastResult> hits = EventSystem::Current().RaycastAll(ScreenCenter(*b));
    covered.push_back({b, hits.empty() ? nullptr : hits.front().gameObject.Get()});
  }
  return covered;
}

}  // namespace engine
