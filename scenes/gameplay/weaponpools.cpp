/*
 * Describes the player's explosives and the gun effects as named templates, and creates the pool
 * manager whose slots refer to four of them by name. The timed effects switch themselves off
 * instead of being destroyed, which leaves them ready for reuse. The grenade and the rocket get no
 * timer here, only a physics body and their own component.
 */
#include "scenes/gameplay/weaponpools.h"

#include "combat/checkexplosion.h"
#include "combat/disableit.h"
#include "combat/grenade.h"
#include "combat/poolmanager.h"
#include "combat/projectiledestoy.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/spherecollider.h"

using namespace engine;

namespace scenes {

namespace {

constexpr const char* kGrenadeTemplate = "Playergrenade";
constexpr const char* kGrenadeBlastTemplate = "Grenadeexplosion";
constexpr const char* kRocketTemplate = "Playerrocket";
constexpr const char* kRocketBlastTemplate = "Rocketexplosion";

// Thrown and flying things keep out of the way of the player's own rays.
constexpr int kIgnoreRaycast = LayerMask::kIgnoreRaycast;

void SwitchesOffAfter(GameObject& root, float seconds) { root.AddComponent<Disableit>()->Timedelay = seconds; }

// Gravity separates what falls from what flies straight: the grenade and the shell drop, while the
// rocket keeps its line.
void Body(GameObject& root, float mass, float radius, bool gravity) {
  root.SetLayer(kIgnoreRaycast);
  auto* body = root.AddComponent<Rigidbody>();
  body->SetMass(mass);
  body->SetUseGravity(gravity);
  root.AddComponent<SphereCollider>()->SetRadius(radius);
}

}  // namespace

void RegisterWeaponTemplates() {
  Templates::Register(kGrenadeTemplate, [](GameObject& root) {
    Body(root, 0.4f, 0.06f, true);
    root.AddComponent<Grenade>();
  });
  Templates::Register(kGrenadeBlastTemplate, [](GameObject& root) {
    root.AddComponent<Checkexplosion>();
    SwitchesOffAfter(root, 2.0f);
  });
  Templates::Register(kRocketTemplate, [](GameObject& root) {
    Body(root, 1.0f, 0.08f, false);
    root.AddComponent<ProjectileDestoy>();
  });
  Templates::Register(kRocketBlastTemplate, [](GameObject& root) { SwitchesOffAfter(root, 2.0f); });
  Templates::Register(kBulletholeTemplate, [](GameObject& root) { SwitchesOffAfter(root, 8.0f); });
  Templates::Register(kImpactTemplate, [](GameObject& root) { SwitchesOffAfter(root, 0.5f); });
  // Blood is not pooled: each splash removes itself.
  Templates::Register(kBloodTemplate, [](GameObject& root) { Destroy(&root, 1.0f); });
  // The shell needs a body to fall with as well as the timer, since nothing else here ends its
  // life.
  Templates::Register(kShellTemplate, [](GameObject& root) {
    Body(root, 0.02f, 0.01f, true);
    SwitchesOffAfter(root, 1.5f);
  });
}

void BuildWeaponPools() {
  GameObject* o = GameObject::Create("Poolmanager");
  auto* pools = o->AddComponent<Poolmanager>();
  // The list gets its full size first, because the lines below index it by Poolindex and would
  // otherwise reach past its end. Slots not set here still exist, without a template, for the
  // soldiers' side to fill.
  pools->Allbulletobjects.resize(Poolindex::Count);
  pools->Allbulletobjects[Poolindex::Grenadeexplosion].Objecttoinstantiate = {kGrenadeBlastTemplate};
  pools->Allbulletobjects[Poolindex::Playergrenade].Objecttoinstantiate = {kGrenadeTemplate};
  pools->Allbulletobjects[Poolindex::Playerrocket].Objecttoinstantiate = {kRocketTemplate};
  pools->Allbulletobjects[Poolindex::Rocketexplosion].Objecttoinstantiate = {kRocketBlastTemplate};
}

}  // namespace scenes
