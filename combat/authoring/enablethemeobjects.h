#pragma once
// Switches a level's theme objects on one at a time, one every 0.01 s, so a heavy
// theme comes in over frames instead of in one. Started by name ("Enablenow").
#include <vector>

#include "platform/core/core.h"

class Enablethemeobjects : public engine::Behaviour {
 public:
  static constexpr float kStep = 0.01f;

  std::vector<engine::Handle<engine::GameObject>> Allthemeobjs;
  int count = 0;

  static void RegisterMethods(engine::MethodTable& t) { t.Add("Enablenow", &Enablethemeobjects::Enablenow); }

  void Enablenow();
};
