#pragma once
// The minimap's disc: a child of the handler whose rectangle sets the map's radius.
#include "platform/core/core.h"

namespace engine {
class RectTransform;
}

namespace QVX::Fieldkit {

class MinimapBase : public engine::Behaviour {
 public:
  engine::Handle<engine::RectTransform> actualRect;

  void Awake() override;
  // Half the disc's width or height, whichever is smaller.
  float GetMapRadius();
};

}  // namespace QVX::Fieldkit
