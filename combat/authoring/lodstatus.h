#pragma once
// An authoring switch for the level-of-detail groups below it: on, off, or collected
// again, each by a one-shot toggle.
#include <vector>

#include "platform/core/core.h"
#include "platform/render/lodgroup.h"

class Lodstatus : public engine::Behaviour {
 public:
  std::vector<engine::Handle<engine::LODGroup>> Alllodobjs;
  bool Enablenow = false, Disablenow = false, Getnow = false;

  void Start() override;
  void Update() override;

 private:
  void Collect();
  void SwitchAll(bool on);
};
