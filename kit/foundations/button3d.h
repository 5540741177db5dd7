#pragma once
// A button in the world: it fires when the primary button is released over it, that
// is when the camera's ray through the pointer first hits a button of the same name.
#include <string>

#include "kit/foundations/genericbutton.h"

namespace QVX::Generic {

class Button3D : public GenericButton {
 public:
  std::string SpecialTag = "NOT_DEFINED";
  void Update() override;
};

}  // namespace QVX::Generic
