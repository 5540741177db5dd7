#pragma once
// The minimap's indicator layer: a child of the handler that holds the icons.
#include "platform/core/core.h"

namespace engine {
class RectTransform;
}

namespace QVX::Fieldkit {

class IndicatorsHandler : public engine::Behaviour {
 public:
  engine::Handle<engine::RectTransform> actualRect;

  void Awake() override;
  engine::RectTransform* ActualRect();
};

}  // namespace QVX::Fieldkit
