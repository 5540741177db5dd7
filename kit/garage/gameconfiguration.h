#pragma once
// The race's input and difficulty choices, class-wide so that they outlive scene
// loads, and the pointer positions of this frame (the mouse, then every touch).
#include <vector>

#include "platform/core/core.h"

namespace QVX::Garage {

class GameConfiguration : public engine::Behaviour {
 public:
  static engine::Handle<GameConfiguration> Singleton;
  static inline int SELECTED_DIFFICULTY_INDEX = 2;
  static inline int SELECTED_INPUT_INDEX = 0;  // 0 buttons, 1 tilt
  static inline bool LOW_QUALITY_MODE = false;
  static inline bool DISABLE_FILTERS = false;

  std::vector<engine::Vector3> mousePositionList;

  void Awake() override { Singleton.Reset(this); }
  void Update() override;
};

}  // namespace QVX::Garage
