#pragma once
// Several heroes in one scene, one played at a time: C (or the "ChangeMainCharacter"
// button) moves play to the next hero at the spot where the last one stood, and the
// hidden heroes follow the active one's weapon, its cartridges and life.
#include <vector>

#include "platform/core/core.h"

namespace QVX::Armory {

class MainCharacter;

class MainCharactersHandler : public engine::Behaviour {
 public:
  static constexpr const char* CHANGE_BUTTON = "ChangeMainCharacter";

  std::vector<engine::Handle<MainCharacter>> MainCharactersList;  // in cycling order
  int actualIndex = 0;

  void Start() override;
  void Update() override;

  MainCharacter* ActualCharacter() const;

 private:
  void Switch(MainCharacter& active);
  void Mirror(const MainCharacter& active);
};

}  // namespace QVX::Armory
