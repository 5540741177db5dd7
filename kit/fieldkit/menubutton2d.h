#pragma once
// A screen button of the 3D level menu: a plain 2D button that hands every press to
// the menu handler.
#include "kit/foundations/button2d.h"

namespace QVX::Fieldkit {

class MenuButton2D : public QVX::Generic::Button2D {
 public:
  void DoWhenDetected() override;
};

}  // namespace QVX::Fieldkit
