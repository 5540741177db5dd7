/*
 * Keeps a fixed ring of bullet decals that are moved from hit to hit instead of being created for
 * each one. Start fills the ring with decals waiting far away, and AddDecal places the next one on
 * the surface that was hit. Without a prefab the ring stays empty and AddDecal does nothing.
 */
#include "kit/combat/props/decalhandler.h"

#include "kit/combat/props/decalandparticletype.h"
#include "kit/foundations/basicdefines.h"
#include "platform/physics/collider.h"
#include "platform/physics/raycasthit.h"

namespace QVX::Armory {

engine::Handle<DecalHandler> DecalHandler::Singleton;

void DecalHandler::Start() {
  Singleton.Reset(this);
  if (!bulletDecal.IsSet()) {
    engine::Debug::Log("NOTE -> bulletDecal is NULL, you have to add it");
    return;
  }
  for (int i = 0; i < maxDecals; ++i) bulletDecalList.emplace_back(NewDecal());
}

void DecalHandler::OnDestroy() {
  // The singleton is cleared only if it still points here, so an old handler going away does not
  // unset a newer one.
  if (Singleton.Get() == this) Singleton.Reset();
}

engine::GameObject* DecalHandler::NewDecal() {
  engine::GameObject* decal = bulletDecal.Instantiate(QVX::Basics::BasicDefines::TOO_FAR_POSITION,
                                                      engine::Quaternion{1, 0, 0, 0}, &GetTransform());
  if (decal) decal->SetName("BulletDecall");
  return decal;
}

void DecalHandler::AddDecal(const engine::RaycastHit& hit) {
  engine::Collider* surface = hit.collider.Get();
  if (bulletDecalList.empty() || !surface) return;
  if (DecalAndParticleType::GetDecalType(surface) == DecalAndParticleType::DecalType::noDecal) return;
  if (actualDecalIndex < 0 || actualDecalIndex >= static_cast<int>(bulletDecalList.size())) actualDecalIndex = 0;
  engine::Handle<engine::GameObject>& entry = bulletDecalList[static_cast<size_t>(actualDecalIndex)];
  // A placed decal is a child of the surface it marks and is destroyed along with it, so a lost
  // entry is replaced before use.
  if (!entry || entry->IsDestroying()) entry.Reset(NewDecal());
  if (engine::GameObject* decal = entry.Get()) {
    engine::Transform& t = decal->GetTransform();
    // Lifting the decal 0.01 along the normal keeps it from flickering against the surface it lies
    // on.
    t.SetPosition(hit.point + 0.01f * engine::Vec3::Normalize(hit.normal));
    t.SetUp(hit.normal);
    t.SetParent(&surface->GetTransform());
  }
  // With 3 entries the index runs 0, 1, 2, 0, so the fourth hit moves the oldest decal.
  actualDecalIndex = (actualDecalIndex + 1) % static_cast<int>(bulletDecalList.size());
}

}  // namespace QVX::Armory
