/*
 * Sorts the contacts of a car's body child and passes on those that count as a hit. Trigger and
 * collision callbacks meet in one method, so both are judged alike. Until the owner handle is set,
 * contacts are dropped.
 */
#include "kit/fieldkit/manageablevehicleextendedspecialchild.h"

#include "kit/combat/maincharacter.h"
#include "kit/combat/projectiles/genericphybullet.h"
#include "kit/combat/projectiles/genericphygrenade.h"
#include "kit/combat/projectiles/genericphymisil.h"
#include "kit/fieldkit/manageablevehicle.h"
#include "kit/foundations/genericvehiclecontroller.h"
#include "kit/roadflow/generictrafficvehicleimpostor.h"
#include "platform/physics/collider.h"
#include "platform/physics/collision.h"

namespace QVX::Fieldkit {

void ManageableVehicleExtendedSpecialChild::OnCollisionEnter(const engine::Collision& collision) {
  if (engine::Collider* other = collision.collider.Get()) DoOnColliderDetection(*other);
}

void ManageableVehicleExtendedSpecialChild::DoOnColliderDetection(engine::Collider& other) {
  ManageableVehicle* owner = actualManageableVehicleExtended.Get();
  if (!owner) return;
  const engine::GameObject& o = other.GetGameObject();
  const engine::Transform* parent = GetTransform().Parent();
  // The parent is told by identity, so it never counts as a hit, whatever components it carries.
  if (parent && &o == &parent->GetGameObject()) return;
  // Only the collider's own object is searched, not its parents.
  const bool hits = o.GetComponent<QVX::Armory::GenericPhyBullet>() || o.GetComponent<QVX::Armory::GenericPhyMisil>() ||
                    o.GetComponent<QVX::Armory::GenericPhyGrenade>() || o.GetComponent<QVX::Armory::MainCharacter>() ||
                    o.GetComponent<QVX::Generic::GenericVehicleController>();
  // Traffic impostors touch each other all the time; only a hit makes a car real.
  if (!hits || o.GetComponent<QVX::Roadflow::GenericTrafficVehicleImpostor>()) return;
  const engine::Transform& t = other.GetTransform();
  // Origin and direction are those of the touching object, not of the contact point; damage and
  // speed are passed as zero.
  owner->ReceiveHit(t.Position(), t.Forward(), 0.0f, 0.0f, "ManageableVehicleExtendedSpecialChild -> DoOnColliderDetection");
}

}  // namespace QVX::Fieldkit
