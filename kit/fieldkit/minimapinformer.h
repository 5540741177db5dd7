#pragma once
// Keeps the minimap centred on the engine's main camera.
#include "platform/core/core.h"

namespace QVX::Fieldkit {

class MiniMapInformer : public engine::Behaviour {
 public:
  void Update() override;
};

}  // namespace QVX::Fieldkit
