#include "combat/rig/destructibleobject.h"

#include "platform/core/runstats.h"

using namespace engine;

namespace rig {

void DestructibleObject::TakeDamage(float amount) {
  // The prop stays in the scene until the frame ends; later hits find it broken.
  if (broken_) return;
  health -= amount;
  if (health > 0.0f) return;
  broken_ = true;
  const Transform& t = GetTransform();
  if (destroyedObject.IsSet()) destroyedObject.Instantiate(t.Position(), t.Rotation());
  RunStats::Add("props_broken", 1);
  engine::Destroy(&GetGameObject());
}

}  // namespace rig
