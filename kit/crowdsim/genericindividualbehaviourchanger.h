#pragma once
// Remembers the last pedestrian that walked into its trigger and leaves the rest to
// its extensions.
#include "platform/core/core.h"

namespace QVX::Crowdsim {

class GenericIndividual;

class GenericIndividualBehaviourChanger : public engine::Behaviour {
 public:
  engine::Handle<GenericIndividual> lastDetectedGenericIndividual;

  void Awake() override { StartExtended(); }
  void Update() override { UpdateExtended(); }
  void OnTriggerEnter(engine::Collider& other) override;

  virtual void StartExtended() {}
  virtual void UpdateExtended() {}
  virtual void OnTriggerEnterExtended(engine::Collider& /*other*/) {}
};

}  // namespace QVX::Crowdsim
