#pragma once
// Synchronises the light groups among its children when it wakes: equal green and red
// times, so plain and inversed groups alternate.
#include <vector>

#include "platform/core/core.h"

namespace QVX::Roadflow {

class ComplexTrafficLightsGroup;

class ComplexTrafficLightsZone : public engine::Behaviour {
 public:
  float synchronizationTime = 13.0f;
  float timeInOrange = 0.0f;
  std::vector<engine::Handle<ComplexTrafficLightsGroup>> TrafficLightsGroupList;

  void Awake() override;
};

}  // namespace QVX::Roadflow
