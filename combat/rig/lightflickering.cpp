/*
 * Takes the light from its own object when none is set, then starts a flicker coroutine on enable.
 */
#include "combat/rig/lightflickering.h"

#include "combat/rig/flicker.h"

using namespace engine;

namespace rig {

void LightFlickering::OnEnable() {
  if (!MuzzleFlashLight) MuzzleFlashLight = GetComponent<Light>();
  StartCoroutine(Flicker(Handle<Component>(MuzzleFlashLight), minWaitTime, maxWaitTime));
}

}  // namespace rig
