/*
 * Keeps a registry of walls, which they join in Start and leave in OnDestroy, and lets a
 * projectile switch off its collisions with them.
 */
#include "kit/combat/explosives/invisiblewall.h"

#include "platform/physics/collider.h"
#include "platform/physics/physics.h"

namespace QVX::Armory {

QVX::Generic::LiveRegistry<InvisibleWall> InvisibleWall::registry_;

std::vector<engine::Handle<InvisibleWall>> InvisibleWall::invisibleWallList() { return registry_.Snapshot(); }

void InvisibleWall::IgnoreAllWalls(engine::Collider* projectile) {
  if (!projectile) return;
  // The exemption is set pair by pair for the walls registered at this moment; one that starts
  // later is not covered.
  for (const auto& wall : invisibleWallList())
    if (wall)
      for (engine::Collider* c : wall->GetGameObject().GetComponents<engine::Collider>())
        engine::Physics::IgnoreCollision(*projectile, *c);
}

void InvisibleWall::Start() { registry_.Add(this); }

// Only the destroyed wall leaves the list.
void InvisibleWall::OnDestroy() { registry_.Remove(this); }

}  // namespace QVX::Armory
