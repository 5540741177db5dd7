#pragma once
// A zone that frightens pedestrians; GetSafeZone picks where they flee to, weighted by
// the probabilities of the safe zones below `safeZone`.
#include <vector>

#include "kit/foundations/genericsafezone.h"

namespace QVX::Generic {

class GenericScaryZone : public engine::Behaviour {
 public:
  bool hideRendererIfExists = false;
  float scaredTime = 9.0f;
  engine::Handle<engine::GameObject> safeZone;
  std::vector<engine::Handle<GenericSafeZone>> safeZonesList;
  float safeZoneTotalProbability = 0.0f;

  void Awake() override;
  virtual void AwakeExtended() {}

  // A weighted pick among the safe zones; `safeZone` itself when none wins.
  engine::Transform* GetSafeZone();
};

}  // namespace QVX::Generic
