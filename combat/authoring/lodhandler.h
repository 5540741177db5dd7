#pragma once
// An authoring switch over the level-of-detail objects below it: one-shot toggles that
// show only the "Low" child of the first two, or switch every group off or on.
#include <vector>

#include "platform/core/core.h"
#include "platform/render/lodgroup.h"

class Lodhandler : public engine::Behaviour {
 public:
  std::vector<engine::Handle<engine::GameObject>> Alllodobjects;
  bool Disableobjects = false, Disablelods = false, Enablelods = false;

  void Start() override;
  void Update() override;
};
