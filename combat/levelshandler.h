#pragma once
// The level's start points: one per level (and per drop point of a match) where the
// helicopter starts. When it wakes it puts the helicopter at the selected level's point
// in solo play, or at the match's drop point online. The first-person player registers
// itself here on its first frame.
#include <vector>

#include "platform/core/core.h"

class Levelshandler : public engine::Behaviour {
 public:
  static inline engine::Handle<Levelshandler> Obj;
  static inline int ChopperRandPos = 0;  // the drop point of the match

  engine::Handle<engine::GameObject> Chopperobj;
  std::vector<engine::Handle<engine::GameObject>> Alllevels;
  engine::Handle<engine::GameObject> MainPlayerChar;
  std::vector<engine::Handle<engine::GameObject>> Multiplayer_Alllevels;
  std::vector<engine::Handle<engine::GameObject>> Level1players;

  void Awake() override;

 private:
  // The start point at `index`, the nearest one for an index past the ends (and a log line).
  const engine::GameObject* StartPoint(int index) const;
};
