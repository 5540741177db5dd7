/*
 * Start switches the object off, so a later activation runs OnEnable again and starts a new
 * flicker coroutine.
 */
#include "combat/rig/muzzzleflash.h"

#include "combat/rig/flicker.h"

using namespace engine;

namespace rig {

void MuzzzleFlash1::Start() { GetGameObject().SetActive(false); }

void MuzzzleFlash1::OnEnable() {
  if (!muzzleflash) muzzleflash = GetComponent<Renderer>();
  StartCoroutine(Flicker(Handle<Component>(muzzleflash), minWaitTime, maxWaitTime));
}

void MuzzzleFlash1::Update() {
  if (Renderer* r = muzzleflash.Get()) r->SetEnabled(true);
  // The turn adds to the current angle, by 0 to 359 whole degrees.
  GetTransform().Rotate(Vec3::Up() * static_cast<float>(Random::RangeInt(0, 360)));
}

}  // namespace rig
