/*
 * Start gathers the objects below this one that carry a LODGroup, leaving out its own, and Update
 * works through that list when a toggle is set. Each toggle is cleared before its pass, so setting
 * it once gives one pass.
 */
#include "combat/authoring/lodhandler.h"

#include <string>

using namespace engine;

namespace {

constexpr int kSwitchedChildren = 2;

void ShowOnlyLow(GameObject& object) {
  Transform& t = object.GetTransform();
  // Fewer children than the rule names: nothing to switch.
  if (t.ChildCount() < kSwitchedChildren) return;
  // Both children are hidden first, so a pair with no "Low" in either name ends up with neither
  // shown.
  for (int i = 0; i < kSwitchedChildren; ++i) t.GetChild(i)->GetGameObject().SetActive(false);
  for (int i = 0; i < kSwitchedChildren; ++i) {
    GameObject& child = t.GetChild(i)->GetGameObject();
    if (child.Name().find("Low") != std::string::npos) child.SetActive(true);
  }
}

}  // namespace

void Lodhandler::Start() {
  Alllodobjects.clear();
  for (LODGroup* group : GetGameObject().GetComponentsInChildren<LODGroup>(true))
    if (&group->GetGameObject() != &GetGameObject()) Alllodobjects.push_back(&group->GetGameObject());
}

void Lodhandler::Update() {
  if (Disableobjects) {
    Disableobjects = false;
    for (const Handle<GameObject>& o : Alllodobjects)
      if (GameObject* object = o.Get()) ShowOnlyLow(*object);
  }
  for (bool* toggle : {&Disablelods, &Enablelods}) {
    if (!*toggle) continue;
    *toggle = false;
    // Disablelods is handled first, so with both toggles set in one frame the groups end up
    // enabled.
    const bool on = toggle == &Enablelods;
    for (const Handle<GameObject>& o : Alllodobjects)
      if (GameObject* object = o.Get())
        if (LODGroup* group = object->GetComponent<LODGroup>()) group->SetEnabled(on);
  }
}
