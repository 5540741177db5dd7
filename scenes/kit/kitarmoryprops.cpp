/*
 * Places the demo level's pickups, explosives, spikes and far wall, and creates the handlers for
 * bullet marks and hit particles. The effects are registered as templates and referred to by name,
 * so the templates have to be registered before anything spawns one. Solid colliders stop things
 * while triggers only notice them, and the mines and the barrel carry both kinds. The explosion
 * clip is registered here and shared by the mines, the barrel and, through its name, the hero's
 * grenades and missiles.
 */
#include "scenes/kit/kitarmoryprops.h"

#include <memory>

#include "kit/combat/explosives/invisiblewall.h"
#include "kit/combat/explosives/mine.h"
#include "kit/combat/explosives/oilbarrel.h"
#include "kit/combat/pickups/ammunitionbox.h"
#include "kit/combat/pickups/medicamentbox.h"
#include "kit/combat/pickups/misilrecharger.h"
#include "kit/combat/props/decalandparticletype.h"
#include "kit/combat/props/decalhandler.h"
#include "kit/combat/props/decoyhandler.h"
#include "kit/combat/props/enemykillerelement.h"
#include "kit/combat/props/particlehandler.h"
#include "platform/audio/audioclips.h"
#include "platform/core/core.h"
#include "platform/physics/boxcollider.h"
#include "platform/physics/capsulecollider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/material.h"
#include "platform/render/meshrenderer.h"
#include "platform/render/particlesystem.h"

namespace scenes {

using engine::GameObject;
using engine::Vector3;

namespace {

// On the far ground (it starts at z = 40), out of reach of blasts at the targets: a row
// of mines 8 apart, so that each sets off the next, and a barrel within reach of them.
constexpr float kMinesZ = 54.0f;
constexpr float kMineX[] = {0.0f, 8.0f, 16.0f};
// Off the mines' row but close to two of them: the offsets 4, 0.5 and 2 to the mines at x = 0 and
// 8 give a distance of 4.5. The third mine is about 12 away. At 0.6 up, the 1.2 high capsule
// stands on y = 0.
const Vector3 kBarrel{4.0f, 0.6f, 52.0f};
const Vector3 kKillerElement{10.0f, 0.5f, 10.0f};
// A bullet covers 1.8 in a physics step: a trigger at least that deep catches it on its
// way through.
const Vector3 kBulletTrigger{2.0f, 2.0f, 2.0f};
// 25 behind the target crates at z = 70.
constexpr float kInvisibleWallZ = 95.0f;

// The hit particles are removed by their handler; an explosion's effect goes by itself
// once it has played (`selfDestroy`).
void RegisterEffect(const char* name, bool loop, float duration, bool selfDestroy = false) {
  // The values are captured by copy, since the builder runs long after the arguments are gone.
  engine::Templates::Register(name, [loop, duration, selfDestroy](GameObject& root) {
    auto* particles = root.AddComponent<engine::ParticleSystem>();
    particles->SetLoop(loop);
    particles->SetDuration(duration);
    particles->SetPlayOnAwake(true);
    // The delay equals the effect's length, so it is removed just as it ends. A looping effect
    // such as the fire has no such end and must be removed by whoever started it.
    if (selfDestroy) engine::Destroy(&root, duration);
  });
}

// Adds a new collider at each call, so calling it twice gives one object a solid box and a
// trigger.
void Box(GameObject& o, const Vector3& size, bool trigger) {
  auto* box = o.AddComponent<engine::BoxCollider>();
  box->SetSize(size);
  box->SetIsTrigger(trigger);
}

// Asked for by both callers below, so an ammunition box can be built in a scene that has none of
// the other props.
const engine::AudioClip* BoxTakenSound() { return engine::AudioClips::Register("KitBoxTaken", 0.6f); }

// T needs an `objectTakenSound` member. The box is a trigger, so the hero walks into it instead of
// bumping against it.
template <class T>
void PickupBox(const char* name, const Vector3& p, const engine::AudioClip* sound) {
  GameObject* o = GameObject::Create(name);
  o->GetTransform().SetPosition(p);
  Box(*o, {1.0f, 1.0f, 1.0f}, true);
  o->AddComponent<engine::MeshRenderer>();
  o->AddComponent<T>()->objectTakenSound = sound;
}

void Mine(const Vector3& p, const engine::AudioClip* boom) {
  GameObject* o = GameObject::Create("Mine");
  o->GetTransform().SetPosition(p);
  Box(*o, {1.0f, 0.2f, 1.0f}, false);  // what grenades and feet touch
  Box(*o, kBulletTrigger, true);       // what bullets pass through
  auto* mine = o->AddComponent<QVX::Armory::Mine>();
  mine->explosionSound = boom;
  mine->explosionParticle = {"KitExplosion"};
}

void OilBarrel(const Vector3& p, const engine::AudioClip* boom) {
  GameObject* o = GameObject::Create("OilBarrel");
  o->GetTransform().SetPosition(p);
  auto* solid = o->AddComponent<engine::CapsuleCollider>();
  solid->SetRadius(0.4f);
  solid->SetHeight(1.2f);
  Box(*o, kBulletTrigger, true);
  // With a body the barrel can be pushed and toppled, unlike the mines, which have colliders only.
  o->AddComponent<engine::Rigidbody>()->SetMass(20.0f);
  // The material is created for this barrel alone, so a change to it does not spread to other
  // objects.
  o->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(std::make_shared<engine::Material>("OilBarrel"));
  auto* tag = o->AddComponent<QVX::Armory::DecalAndParticleType>();
  tag->particleType = QVX::Armory::DecalAndParticleType::ParticleType::metal;
  auto* barrel = o->AddComponent<QVX::Armory::OilBarrel>();
  barrel->explosionSound = boom;
  barrel->explosionParticle = {"KitExplosion"};
  barrel->fireParticle = {"KitFire"};
}

}  // namespace

void RegisterKitArmoryPropsTemplates() {
  engine::Templates::Register("KitBulletDecal", [](GameObject& root) { root.AddComponent<engine::MeshRenderer>(); });
  RegisterEffect("KitSpark", false, 0.3f);
  RegisterEffect("KitBlood", false, 0.4f);
  // "KitExplosion" names this effect and also the sound clip registered in BuildKitArmoryProps;
  // they are separate entries, so a rename of one leaves the other behind.
  RegisterEffect("KitExplosion", false, 1.5f, true);
  RegisterEffect("KitFire", true, 1.0f);
}

void BuildKitAmmunitionBox(const engine::Vector3& at) {
  PickupBox<QVX::Armory::AmmunitionBox>("AmmunitionBox", at, BoxTakenSound());
}

void BuildKitArmoryProps() {
  auto* decals = GameObject::Create("DecalHandler")->AddComponent<QVX::Armory::DecalHandler>();
  decals->bulletDecal = {"KitBulletDecal"};
  auto* particles = GameObject::Create("ParticleHandler")->AddComponent<QVX::Armory::ParticleHandler>();
  particles->sparkParticle = {"KitSpark"};
  particles->bloodParticle = {"KitBlood"};
  GameObject::Create("DecoyHandler")->AddComponent<QVX::Armory::DecoyHandler>();

  const engine::AudioClip* taken = BoxTakenSound();
  BuildKitAmmunitionBox({0.0f, 0.5f, kKitAmmunitionBoxZ});
  PickupBox<QVX::Armory::MedicamentBox>("MedicamentBox", {0.0f, 0.5f, kKitMedicamentBoxZ}, taken);
  PickupBox<QVX::Armory::MisilRecharger>("MisilRecharger", {-6.0f, 0.5f, kKitAmmunitionBoxZ}, taken);

  // Registered before the mines and the barrel, which take the pointer when they are built.
  const engine::AudioClip* boom = engine::AudioClips::Register("KitExplosion", 2.0f);
  for (float x : kMineX) Mine({x, 0.1f, kMinesZ}, boom);
  OilBarrel(kBarrel, boom);

  GameObject* spikes = GameObject::Create("Spikes");
  spikes->GetTransform().SetPosition(kKillerElement);
  // A trigger, so that characters can enter the spikes and be noticed.
  Box(*spikes, {2.0f, 1.0f, 2.0f}, true);
  spikes->AddComponent<engine::MeshRenderer>();
  spikes->AddComponent<QVX::Armory::EnemyKillerElement>()->show = true;

  GameObject* wall = GameObject::Create("InvisibleWall");
  wall->GetTransform().SetPosition({0.0f, 5.0f, kInvisibleWallZ});
  // Solid and 200 wide, from y = 0 up to 10. It gets no renderer, which is what keeps it unseen.
  Box(*wall, {200.0f, 10.0f, 1.0f}, false);
  wall->AddComponent<QVX::Armory::InvisibleWall>();
}

}  // namespace scenes
