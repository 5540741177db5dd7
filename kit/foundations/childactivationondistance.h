#pragma once
// Switches many children on and off by their distance to the camera, one slice of
// `jump` children per frame, so a full pass takes ceil(children / jump) frames.
#include <vector>

#include "platform/core/core.h"

namespace QVX::Generic {

class ChildActivationOnDistance : public engine::Behaviour {
 public:
  float workingDistanceForChilds = 400.0f;  // a child exactly this far stays on
  std::vector<engine::Handle<engine::GameObject>> childList;
  int jumpIndex = 0;
  int jump = 20;

  void Awake() override;
  void Update() override;
};

}  // namespace QVX::Generic
