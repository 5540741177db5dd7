// The hero's calls into the projectiles of its pools and the surface effect of its
// bullets' hits.
#include <fmt/format.h>

#include "kit/combat/maincharacter.h"
#include "kit/combat/projectiles/genericphybullet.h"
#include "kit/combat/projectiles/genericphygrenade.h"
#include "kit/combat/projectiles/genericphymisil.h"
#include "kit/combat/props/decalandparticletype.h"
#include "kit/combat/props/decalhandler.h"
#include "kit/combat/props/particlehandler.h"
#include "platform/physics/collider.h"
#include "platform/physics/raycasthit.h"

namespace QVX::Armory {

using engine::Debug;
using engine::GameObject;

namespace {

// A pooled object made from a template without the projectile it should carry.
void NoteNotAProjectile(const GameObject& object, const char* kind) {
  // The launch methods return through this note, so a wrong template costs the shot that
  // projectile but does not stop it: ShootFromRing goes on and still spends the cartridge.
  Debug::Log(fmt::format("NOTE -> the pooled object {} carries no {}", object.Name(), kind));
}

}  // namespace

void MainCharacter::LaunchBullet(GameObject& bullet, GenericWeapon& weapon) {
  auto* phy = bullet.GetComponent<GenericPhyBullet>();
  if (!phy) return NoteNotAProjectile(bullet, "GenericPhyBullet");
  engine::Transform* zone = weapon.LaunchZone();
  // A weapon without a launch zone shoots with the identity rotation, not with the hero's own.
  phy->ShootBullet(this, &weapon, BULLET_LIFE, weapon.Dispersion, zone ? zone->Rotation() : engine::Quat::Identity());
}

void MainCharacter::LaunchGrenade(GameObject& grenade, GenericWeapon& weapon) {
  auto* phy = grenade.GetComponent<GenericPhyGrenade>();
  if (!phy) return NoteNotAProjectile(grenade, "GenericPhyGrenade");
  phy->LaunchGrenade(this, &weapon);
}

void MainCharacter::LaunchMisil(GameObject& misil, GenericWeapon& weapon) {
  auto* phy = misil.GetComponent<GenericPhyMisil>();
  if (!phy) return NoteNotAProjectile(misil, "GenericPhyMisil");
  // The missile takes its start from the launch zone itself.
  engine::Transform* zone = weapon.LaunchZone();
  // Position, rotation and direction fall back to the hero's transform together, so the three
  // always describe one and the same frame.
  phy->ThrowMisil(this, &weapon, zone ? zone->Position() : GetTransform().Position(),
                  zone ? zone->Rotation() : GetTransform().Rotation(), zone ? zone->Forward() : GetTransform().Forward());
}

// An object without a missile component counts as free, so ShootPhyMisil may pick it and
// LaunchMisil then logs the note.
bool MainCharacter::MisilInFlight(GameObject& misil) {
  auto* phy = misil.GetComponent<GenericPhyMisil>();
  return phy && phy->GetIsWorking();
}

// A surface without a DecalAndParticleType gets the common spark and a decal; one that has it is
// left to the particle handler, which receives the whole hit. Either handler may be absent from
// the scene, and its effect is then skipped.
void MainCharacter::CatchBulletHit(const engine::RaycastHit& hit) {
  engine::Collider* collider = hit.collider.Get();
  if (!collider) return;
  ParticleHandler* particles = ParticleHandler::Singleton.Get();
  if (!collider->GetGameObject().GetComponent<DecalAndParticleType>()) {
    if (particles) particles->NewSpark(hit.point, hit.normal);
    if (DecalHandler* decals = DecalHandler::Singleton.Get()) decals->AddDecal(hit);
  } else if (particles) {
    particles->AddParticle(hit);
  }
}

}  // namespace QVX::Armory
