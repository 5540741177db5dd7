/*
 * Puts the helicopter at its start point as the scene wakes, indexing the same Alllevels list by
 * the match's drop point or by the selected level.
 */
#include "combat/levelshandler.h"

#include <cstdio>
#include <string>

#include "combat/uicontrol.h"
#include "menus/menupage.h"

using namespace engine;

const GameObject* Levelshandler::StartPoint(int index) const {
  if (Alllevels.empty()) return nullptr;
  const int last = static_cast<int>(Alllevels.size()) - 1;
  if (index < 0 || index > last) {
    Debug::LogWarning("Levelshandler: no start point " + std::to_string(index) + ", using the nearest");
    // With 30 points, index 30 becomes 29 and -1 becomes 0.
    index = Mathf::Clamp(index, 0, last);
  }
  return Alllevels[static_cast<size_t>(index)].Get();
}

void Levelshandler::Awake() {
  Obj = this;
  GameObject* chopper = Chopperobj.Get();
  if (Menupage::IsMultiplayer) {
    // The match has set ChopperRandPos to its drop point before the scene wakes.
    const GameObject* point = StartPoint(ChopperRandPos);
    // With an empty list or a start point that is gone, the helicopter stays where the scene
    // placed it.
    if (chopper && point) chopper->GetTransform().SetPosition(point->GetTransform().Position());
    Debug::Log(std::to_string(ChopperRandPos) + " ####################################  Chopper Pos " +
               (point ? Vec3::ToString(point->GetTransform().Position()) : std::string("none")));
    return;
  }
  Debug::Log("Level " + std::to_string(UIcontrol::Levelselected));
  // Levels count from 1 and the list from 0, so level 1 takes entry 0.
  const GameObject* point = StartPoint(UIcontrol::Levelselected - 1);
  if (chopper && point) chopper->GetTransform().SetPosition(point->GetTransform().Position());
}
