/*
 * Schedules the removal on the first Update and remembers it; the tumbling variant turns its
 * object by random whole degrees each frame before that check.
 */
#include "combat/rig/destroy.h"

using namespace engine;

namespace rig {

void DestroyExplosion::Update() {
  // The first schedule wins.
  if (scheduled_) return;
  scheduled_ = true;
  engine::Destroy(&GetGameObject(), lifetime);
}

void Destroy::Update() {
  GetTransform().Rotate({static_cast<float>(Random::RangeInt(0, 42)), static_cast<float>(Random::RangeInt(0, 46)),
                         static_cast<float>(Random::RangeInt(0, 22))});
  DestroyExplosion::Update();
}

}  // namespace rig
