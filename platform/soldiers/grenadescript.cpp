/*
 * Runs a fuse from switch-on and swaps the grenade for a pooled explosion when it ends.
 */
#include "platform/soldiers/grenadescript.h"

#include "platform/soldiers/soldierworld.h"

using namespace engine;

namespace soldiers {

void GrenadeScript::OnEnable() {
  // Each throw from the pool starts a fresh fuse.
  CancelInvoke("Detonate");
  Invoke("Detonate", fuseTime);
}

void GrenadeScript::Detonate() {
  if (explosionPoolIndex < 0) {
    Debug::LogWarning("No explosion object assigned to grenade!");
  } else if (GameObject* explosion = SoldierWorld::Of().Game().GetPoolobject(explosionPoolIndex)) {
    Explosionobj = explosion;
    explosion->GetTransform().SetPosition(GetTransform().Position());
    if (!explosion->ActiveSelf()) explosion->SetActive(true);
  }
  // Reached on every path, so the grenade goes back even when no explosion is set or the pool
  // gives none.
  GetGameObject().SetActive(false);
}

}  // namespace soldiers
