#pragma once
// Swaps a light set of scene objects for the full one as the falling player comes low.
#include <vector>

#include "platform/core/core.h"

class Enableallgraphics : public engine::Behaviour {
 public:
  std::vector<engine::Handle<engine::GameObject>> Enableset;
  std::vector<engine::Handle<engine::GameObject>> Disableset;

  void Showgraphicsnow() {
    for (const auto& o : Enableset)
      if (engine::GameObject* g = o.Get()) g->SetActive(true);
    for (const auto& o : Disableset)
      if (engine::GameObject* g = o.Get()) g->SetActive(false);
  }
};
