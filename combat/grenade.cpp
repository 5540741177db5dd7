/*
 * Counts a fuse down by frame time and, once it runs out, leaves a pooled blast at the grenade's
 * position and switches the grenade off.
 */
#include "combat/grenade.h"

#include "combat/poolmanager.h"
#include "platform/physics/rigidbody.h"

using namespace engine;

void Grenade::OnEnable() {
  hasExploded = false;
  countdown = delay;
}

void Grenade::Update() {
  countdown -= Time::DeltaTime();
  if (countdown <= 0.0f && !hasExploded) {
    hasExploded = true;
    Explode();
  }
}

void Grenade::Explode() {
  if (Poolmanager* pools = Poolmanager::Obj.Get())
    if (GameObject* blast = pools->GetPoolobject(Poolindex::Grenadeexplosion)) {
      Expolsionobj = blast;
      blast->GetTransform().SetPosition(GetTransform().Position());
    }
  Disableit();
}

void Grenade::Disableit() {
  // Motion is cleared before switching off, so the next throw doesn't start with this one's speed
  // or spin.
  if (Rigidbody* body = GetComponent<Rigidbody>()) {
    body->SetVelocity(Vec3::Zero());
    body->SetAngularVelocity(Vec3::Zero());
  }
  GetGameObject().SetActive(false);
}
