#pragma once
// The rig's explosive barrel (not the soldier package's): once told to explode it waits
// a moment, breaks, pushes every body in reach, sets off the barrels in reach and goes.
#include "platform/core/core.h"

namespace rig {

class ExplosiveBarrelScript : public engine::Behaviour {
 public:
  float minTime = 0.05f, maxTime = 0.25f, explosionRadius = 12.5f, explosionForce = 4000.0f;
  engine::Template explosionPrefab, destroyedBarrelPrefab;
  bool explode = false, routineStarted = false;
  float randomTime = 0.0f;

  void Update() override;

 private:
  engine::Routine Explode();
};

}  // namespace rig
