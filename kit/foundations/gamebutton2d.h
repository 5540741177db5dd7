#pragma once
// A screen button that sends the game to the menu; the one named "GameButton_Back"
// also acts every frame while Escape is held.
#include "kit/foundations/button2d.h"

namespace QVX::Generic {

class GameButton2D : public Button2D {
 public:
  static constexpr const char* BACK_BUTTON_NAME = "GameButton_Back";

  void DoWhenDetected() override;
  void UpdateExtended() override;
};

}  // namespace QVX::Generic
