#pragma once
// A small trigger sphere that stops every pedestrian walking into it.
#include "platform/core/core.h"

namespace QVX::Crowdsim {

class GenericIndividualDetector : public engine::Behaviour {
 public:
  static constexpr float RADIUS = 2.0f;

  void Awake() override;
  void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace QVX::Crowdsim
