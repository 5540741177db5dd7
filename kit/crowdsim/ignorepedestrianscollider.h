#pragma once
// Marks a collider that pedestrians pass through while the handler allows it.
#include "platform/core/core.h"

namespace QVX::Crowdsim {

class IgnorePedestriansCollider : public engine::Behaviour {
 public:
  bool ignoreEnabled = true;
};

}  // namespace QVX::Crowdsim
