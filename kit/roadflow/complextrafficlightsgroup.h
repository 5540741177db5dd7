#pragma once
// Gives the complex lights among its children common timings on its first frame, so
// they run in step; an inversed group runs opposite to a plain one.
#include <vector>

#include "platform/core/core.h"

namespace QVX::Roadflow {

class ComplexTrafficLight;

class ComplexTrafficLightsGroup : public engine::Behaviour {
 public:
  bool inversed = false;
  float timeInGreen = 13.0f;
  float timeInRed = 13.0f;
  float timeInOrange = 0.0f;
  bool firstTime = true;
  std::vector<engine::Handle<ComplexTrafficLight>> ComplexTrafficLightList;

  void Awake() override;
  void Start() override;
};

}  // namespace QVX::Roadflow
