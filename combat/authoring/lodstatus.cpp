/*
 * Caches the LODGroup components below this object, except its own, and switches them from flags
 * polled each frame.
 */
#include "combat/authoring/lodstatus.h"

using namespace engine;

void Lodstatus::Start() { Collect(); }

void Lodstatus::Collect() {
  Alllodobjs.clear();
  for (LODGroup* group : GetGameObject().GetComponentsInChildren<LODGroup>(true))
    if (&group->GetGameObject() != &GetGameObject()) Alllodobjs.push_back(group);
}

void Lodstatus::SwitchAll(bool on) {
  for (const Handle<LODGroup>& g : Alllodobjs)
    if (LODGroup* group = g.Get()) group->SetEnabled(on);
}

void Lodstatus::Update() {
  if (Enablenow) {
    Enablenow = false;
    SwitchAll(true);
  }
  if (Disablenow) {
    Disablenow = false;
    SwitchAll(false);
  }
  // Collecting comes after the switches, so a switch in the same frame still works on the old
  // list.
  if (Getnow) {
    Getnow = false;
    Collect();
  }
}
