#pragma once
// The kit's level-of-detail switch: while the camera flies high every group shows its
// coarsest level (up to level 3); near the ground the groups choose for themselves. A
// manual mode forces one wanted level instead.
#include <vector>

#include "platform/core/core.h"
#include "platform/render/lodgroup.h"

namespace QVX::Basics {

class LODHandler : public engine::Behaviour {
 public:
  static constexpr int kFlyingLevel = 3;
  static inline engine::Handle<LODHandler> Singleton;

  float fliyingDistance = 60.0f;
  bool manualMode = false;
  int desiredLODIndex = -1;
  int previousDesiredLODIndex = -2;
  std::vector<engine::Handle<engine::LODGroup>> LODGroupList;

  void Awake() override;
  void Update() override;

 private:
  void ForceAll(int index);
};

}  // namespace QVX::Basics
