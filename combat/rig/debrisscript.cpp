/*
 * Plays a random clip from debrisSounds on a hard contact; one at exactly kLoudSpeed stays silent.
 */
#include "combat/rig/debrisscript.h"

#include "combat/rig/randomclip.h"
#include "platform/physics/collision.h"

using namespace engine;

namespace rig {

void DebrisScript::OnCollisionEnter(const Collision& collision) {
  if (Vec3::Magnitude(collision.relativeVelocity) > kLoudSpeed) PlayRandomClip(audioSource.Get(), debrisSounds);
}

}  // namespace rig
