#include "combat/blastdamage.h"

#include <vector>

#include "combat/aiproperties.h"
#include "combat/hitnames.h"
#include "combat/playercontroller.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/soldiers/hitbox.h"

using namespace engine;

float Blastdamage::HurtPlayer(const Vector3& position) {
  playercontroller* player = playercontroller::Obj.Get();
  // A player still up in the helicopter or falling is switched off and out of reach.
  if (!player || !player->GetGameObject().ActiveInHierarchy()) return Mathf::Infinity;
  const float dist = Vec3::Distance(player->GetTransform().Position(), position);
  if (dist < kPlayerReach && !player->Finalbulletnow) {
    player->DamagePlayer(kPlayerDamage);
    if (Animator* camera = player->Playercamanim.Get()) camera->SetTrigger("Shake");
  }
  return dist;
}

int Blastdamage::HurtSoldiers(const Vector3& position, float radius, float damage, float force, const Vector3& dir,
                              bool ShotbyMainplayer, bool Damagecausedbymainplayer) {
  // Soldiers move by code between physics steps; the blast must see where they stand now.
  Physics::SyncTransforms();
  std::vector<Handle<soldiers::HitBox>> necks;
  for (Collider* c : Physics::OverlapSphere(position, radius, Physics::kDefaultRaycastLayers,
                                            QueryTriggerInteraction::Collide)) {
    if (!Hitnames::IsNeck(c->GetGameObject().Name())) continue;
    soldiers::HitBox* box = c->GetComponent<soldiers::HitBox>();
    if (!box || !box->Health()) continue;
    bool known = false;  // one blast hurts a soldier once
    for (const auto& n : necks) known = known || (n && n->Health() == box->Health());
    if (!known) necks.emplace_back(box);
  }
  // Damage may end a soldier and its body parts while the list is walked: handles tell.
  int damaged = 0;
  for (const Handle<soldiers::HitBox>& neck : necks) {
    soldiers::HitBox* box = neck.Get();
    if (!box || !box->HasLivingSoldier()) continue;
    box->ApplyDamage(damage, force, dir, ShotbyMainplayer, Damagecausedbymainplayer);
    AIproperties::TellHit(box->Health(), damage * box->damageMultiplier, &position);
    Debug::Log("No of times...");
    ++damaged;
  }
  return damaged;
}
