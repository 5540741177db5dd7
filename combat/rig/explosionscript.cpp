/*
 * Plays the bang and lights the flash at once, then leaves two timers running: LightOff, found by
 * name, and the object's removal.
 */
#include "combat/rig/explosionscript.h"

#include "combat/rig/randomclip.h"

using namespace engine;

namespace rig {

void ExplosionScript::Start() {
  PlayRandomClip(audioSource.Get(), explosionSounds);
  if (Light* light = lightFlash.Get()) light->SetEnabled(true);
  Invoke("LightOff", lightDuration);
  engine::Destroy(&GetGameObject(), despawnTime);
}

void ExplosionScript::LightOff() {
  if (Light* light = lightFlash.Get()) light->SetEnabled(false);
}

}  // namespace rig
