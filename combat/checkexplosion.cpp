#include "combat/checkexplosion.h"

#include "combat/blastdamage.h"

using namespace engine;

void Checkexplosion::OnEnable() {
  // The pool hands the blast out before its taker has moved it to the grenade.
  CancelInvoke("CheckPlayer");
  Invoke("CheckPlayer", 0.01f);
}

void Checkexplosion::CheckPlayer() {
  const Vector3 at = GetTransform().Position();
  dist = Blastdamage::HurtPlayer(at);
  // No kill counts for a grenade blast, whoever threw it.
  Blastdamage::HurtSoldiers(at, kSoldierRadius, kSoldierDamage, kSoldierForce, GetTransform().Forward(), false, false);
}
