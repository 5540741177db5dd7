/*
 * Enabling the object fetches a grenade, places and pushes it, then books the switch-off, which
 * happens even when no grenade was found.
 */
#include "combat/throwgrenade.h"

#include "combat/poolmanager.h"
#include "platform/physics/rigidbody.h"

using namespace engine;

void ThrowGrenade::OnEnable() {
  Debug::Log("No of times in grenade now...");
  // Without a pool manager, the grenade last thrown is switched on again and reused.
  if (Poolmanager* pools = Poolmanager::Obj.Get()) gren = pools->GetPoolobject(Poolindex::Playergrenade);
  else if (GameObject* last = gren.Get()) last->SetActive(true);
  if (GameObject* g = gren.Get(); g && g->ActiveSelf()) {
    const Transform& from = startPoint ? startPoint->GetTransform() : GetTransform();
    g->GetTransform().SetPositionAndRotation(from.Position(), from.Rotation());
    if (Rigidbody* body = g->GetComponent<Rigidbody>()) body->AddForce(from.Forward() * throwForce, ForceMode::Impulse);
  }
  // Clears a switch-off still pending from an earlier enable, which would otherwise cut this one
  // short.
  CancelInvoke("Disablethisobjnow");
  Invoke("Disablethisobjnow", 0.15f);
}

void ThrowGrenade::Disablethisobjnow() { GetGameObject().SetActive(false); }
