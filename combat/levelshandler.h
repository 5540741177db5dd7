#pragma once
// The level's start points: one per level (and per drop point of a match) where the
// helicopter starts. The first-person player registers itself here on its first frame.
#include <vector>

#include "platform/core/core.h"

class Levelshandler : public engine::Behaviour {
 public:
  static inline engine::Handle<Levelshandler> Obj;

  engine::Handle<engine::GameObject> Chopperobj;
  std::vector<engine::Handle<engine::GameObject>> Alllevels;
  engine::Handle<engine::GameObject> MainPlayerChar;

  void Awake() override { Obj = this; }
};
