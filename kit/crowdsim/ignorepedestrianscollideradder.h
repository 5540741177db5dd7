#pragma once
// Marks every collider of its subtree for pedestrians to pass, once, on its first frame.
#include "platform/core/core.h"

namespace QVX::Crowdsim {

class IgnorePedestriansColliderAdder : public engine::Behaviour {
 public:
  bool doIt = true;
  void Start() override;
};

}  // namespace QVX::Crowdsim
