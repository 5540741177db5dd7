#pragma once
// Hands a squad to its captain when it wakes: the followers join the captain's fights.
#include <vector>

#include "platform/core/core.h"
#include "platform/soldiers/basescript.h"

class SquadMemberSetter : public engine::Behaviour {
 public:
  engine::Handle<soldiers::BaseScript> captain;
  std::vector<engine::Handle<soldiers::BaseScript>> squadMembers;

  void Awake() override {
    if (soldiers::BaseScript* c = captain.Get()) c->squadMembers = squadMembers;
  }
};
