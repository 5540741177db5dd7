/*
 * Enabling resets the fuse and the exploded flag, which makes a pooled rocket usable again. Update
 * and OnCollisionEnter both lead to Explode, and hasExploded lets just the first of them through.
 * Explode places the blast, deals the area damage and switches the rocket off; a collision then
 * adds the direct hit.
 */
#include "combat/projectiledestoy.h"

#include "combat/aiproperties.h"
#include "combat/blastdamage.h"
#include "combat/hitnames.h"
#include "combat/poolmanager.h"
#include "platform/physics/collision.h"
#include "platform/physics/rigidbody.h"
#include "platform/soldiers/hitbox.h"

using namespace engine;

void ProjectileDestoy::OnEnable() {
  countdown = delay;
  hasExploded = false;
}

void ProjectileDestoy::Update() {
  countdown -= Time::DeltaTime();
  if (countdown <= 0.0f && !hasExploded) Explode();
}

void ProjectileDestoy::OnCollisionEnter(const Collision& collision) {
  if (hasExploded) return;
  // Read before Explode, which stills the body and switches this object off.
  const Vector3 forward = GetTransform().Forward();
  const Vector3 at = GetTransform().Position();  // where it struck is where it went off
  Explode();
  Transform* touched = collision.GetTransform();
  if (!touched) return;
  GameObject& other = touched->GetGameObject();
  if (other.CompareTag(Hitnames::HitBox)) {
    soldiers::HitBox* box = other.GetComponent<soldiers::HitBox>();
    // The area damage has already run inside Explode, so a soldier no longer living after it is
    // skipped here, and a survivor takes the direct damage as well.
    if (box && box->HasLivingSoldier()) {
      box->ApplyDamage(kDamage, kDirectForce, forward, false, true);
      AIproperties::TellHit(box->Health(), kDamage * box->damageMultiplier, &at);
      Debug::Log("No of times...");
    }
  } else if (other.CompareTag(Hitnames::AIhitbox)) {
    // A paratrooper answers with its own health check.
    touched->Root().GetGameObject().SendMessage("CheckHealth", static_cast<int>(kDamage),
                                                SendMessageOptions::DontRequireReceiver);
  }
}

void ProjectileDestoy::Explode() {
  if (hasExploded) return;
  // Set before the damage calls, so a second call from within them returns at once.
  hasExploded = true;
  const Vector3 at = GetTransform().Position();
  if (Poolmanager* pools = Poolmanager::Obj.Get()) Explosionobj = pools->GetPoolobject(Poolindex::Rocketexplosion);
  if (GameObject* blast = Explosionobj.Get()) {
    blast->GetTransform().SetPosition(at);
    blast->SetActive(true);  // the pool hands it out on; the one kept from the last time is off
  }
  Blastdamage::HurtPlayer(at);
  Blastdamage::HurtSoldiers(at, kSoldierRadius, kDamage, 0.0f, GetTransform().Forward(), false, true);
  Disableit();
}

void ProjectileDestoy::Disableit() {
  if (Rigidbody* body = GetComponent<Rigidbody>()) {
    body->SetVelocity(Vec3::Zero());
    body->SetAngularVelocity(Vec3::Zero());
  }
  GetGameObject().SetActive(false);
}
