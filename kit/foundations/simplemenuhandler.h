#pragma once
// The kit's smallest menu: its play button starts the first playable scene. A menu
// scene may hold more than one, each with its own button and scene.
#include <string>

#include "platform/core/core.h"

namespace QVX::Generic {

class SimpleMenuHandler : public engine::Behaviour {
 public:
  static constexpr int FIRST_PLAYABLE_INDEX = 2;

  std::string buttonName = "PlayTheGameButton";
  int levelIndex = FIRST_PLAYABLE_INDEX;

  void Update() override;
};

}  // namespace QVX::Generic
