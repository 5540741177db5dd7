/*
 * Describes soldiers, paratroopers and their pooled shots as tables and turns each row into a
 * named template. RegisterSoldierTemplates hands over the builders, each with its own copy of its
 * values. AuthorSoldierPools writes the names from the same tables into the pool manager's
 * entries, so one row ties a pool index to its template. BuildSoldierOfKind uses the soldier
 * builder directly on a given root.
 */
#include "scenes/gameplay/soldiertemplates.h"

#include <array>
#include <memory>
#include <string>

#include "combat/aiplayerflycontroller.h"
#include "combat/aiproperties.h"
#include "combat/checkmapobject.h"
#include "combat/createaifromchopper.h"
#include "combat/createaiplayer.h"
#include "combat/disableit.h"
#include "combat/poolmanager.h"
#include "platform/animation/animatorcontroller.h"
#include "platform/audio/audioclips.h"
#include "platform/navigation/navmeshagent.h"
#include "platform/physics/boxcollider.h"
#include "platform/physics/capsulecollider.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/spherecollider.h"
#include "platform/render/material.h"
#include "platform/render/meshrenderer.h"
#include "platform/soldiers/bulletscript.h"
#include "platform/soldiers/grenadescript.h"
#include "platform/soldiers/grenadetoss.h"
#include "platform/soldiers/hitbox.h"

using namespace engine;
using namespace soldiers;

namespace scenes {

namespace {

// ---------------------------------------------------------------- the soldiers

struct SoldierKind {
  // Becomes part of the shot sound's name: "Smg" gives "Soldier_Smg_Shot". The template's name
  // comes from the row number instead.
  const char* gunName;
  AIproperties::Bullettype bullet;
  float fireRate;
  float spread;
  int pellets;
  int clip;
  float reload;
  float shotLength;  // of its shot sound
};

// Row order matters: row 0 is registered as Character1, row 1 as Character2, and so on. Each row
// must be filled in, since a missing one would be zeroed and BuildSoldier makes a std::string from
// gunName, which must not be null.
constexpr std::array<SoldierKind, kSoldierKinds> kKinds{{
    {"Rifle", AIproperties::Bullettype::Rifle, 2.5f, 3.0f, 1, 30, 2.0f, 0.3f},
    {"Smg", AIproperties::Bullettype::Smg, 4.0f, 5.0f, 1, 40, 2.2f, 0.2f},
    {"Shotgun", AIproperties::Bullettype::Shotgun, 0.8f, 8.0f, 6, 6, 3.0f, 0.6f},
}};

// Body parts that bullets hit: the neck counts headshots and takes the most. They do not
// overlap, so the ragdoll they fall as at death lies still.
struct Part {
  const char* name;
  // The centre of the box, measured from the Body object, whose origin is at the soldier's feet.
  Vector3 at;
  Vector3 size;
  float multiplier;
};
// The small gaps keep the boxes apart. From the ground up the legs span 0.02 to 0.72, the hips
// 0.74 to 0.94, the chest 0.95 to 1.45 and the head 1.5 to 1.8. Sideways the legs end 0.03 from
// the middle on either side. Check these sums again when moving or resizing a part.
constexpr std::array<Part, 5> kParts{{
    {"NeckHead", {0, 1.65f, 0}, {0.3f, 0.3f, 0.3f}, 2.0f},
    {"Chest", {0, 1.2f, 0}, {0.55f, 0.5f, 0.35f}, 1.0f},
    {"Hips", {0, 0.84f, 0}, {0.5f, 0.2f, 0.3f}, 0.8f},
    {"Leg_L", {-0.13f, 0.37f, 0}, {0.2f, 0.7f, 0.2f}, 0.6f},
    {"Leg_R", {0.13f, 0.37f, 0}, {0.2f, 0.7f, 0.2f}, 0.6f},
}};

// The eye height is the centre of the NeckHead box and the aim height that of the Chest box, so
// they should move with those rows of kParts.
constexpr float kEyeHeight = 1.65f;
constexpr float kAimHeight = 1.2f;

// The calm states form a chain, Run, Idle, Aim, Crouch, in which each leads only to its
// neighbours. A running soldier therefore passes through Idle before it aims, and a crouched one
// through Aim before it runs.
std::shared_ptr<AnimatorController> SoldierController() {
  auto c = std::make_shared<AnimatorController>();
  c->AddFloat("Speed");
  c->AddBool("Engage");
  c->AddBool("Crouch");
  c->AddBool("Dead");
  c->AddTrigger("Fire");
  c->AddTrigger("Reload");
  c->AddState("Idle", 1.0f, 1.0f, true);
  c->AddState("Run", 0.7f, 1.0f, true);
  c->AddState("Aim", 1.0f, 1.0f, true);
  c->AddState("Crouch", 1.0f, 1.0f, true);
  c->AddState("Fire", 0.2f);
  c->AddState("Reload", 1.5f);
  // Both speed tests are strict, so a speed of exactly 0.3 keeps the current state.
  c->AddTransition("Idle", "Run", {.conditions = {AnimatorCondition::Greater("Speed", 0.3f)}, .duration = 0.1f});
  c->AddTransition("Run", "Idle", {.conditions = {AnimatorCondition::Less("Speed", 0.3f)}, .duration = 0.1f});
  c->AddTransition("Idle", "Aim", {.conditions = {AnimatorCondition::If("Engage")}, .duration = 0.1f});
  c->AddTransition("Aim", "Idle", {.conditions = {AnimatorCondition::IfNot("Engage")}, .duration = 0.1f});
  c->AddTransition("Aim", "Crouch", {.conditions = {AnimatorCondition::If("Crouch")}, .duration = 0.15f});
  c->AddTransition("Crouch", "Aim", {.conditions = {AnimatorCondition::IfNot("Crouch")}, .duration = 0.15f});
  // Fire can interrupt any other state. After its 0.2 seconds it goes to Aim, and from there back
  // to Idle if Engage is not set. Reload works the same way over 1.5 seconds.
  c->AddAnyStateTransition("Fire", {.conditions = {AnimatorCondition::If("Fire")}, .canTransitionToSelf = false});
  c->AddTransition("Fire", "Aim", {.hasExitTime = true, .exitTime = 1.0f});
  c->AddAnyStateTransition("Reload", {.conditions = {AnimatorCondition::If("Reload")}, .canTransitionToSelf = false});
  c->AddTransition("Reload", "Aim", {.hasExitTime = true, .exitTime = 1.0f});
  // Makes Dead1 to Dead4, where the trigger and its state share one name. They do not loop and
  // have no exit transition of their own, unlike Fire and Reload.
  for (int i = 1; i <= 4; ++i) {
    const std::string death = "Dead" + std::to_string(i);
    c->AddTrigger(death);
    c->AddState(death, 1.2f);
    c->AddAnyStateTransition(death, {.conditions = {AnimatorCondition::If(death)}, .canTransitionToSelf = false});
  }
  return c;
}

GameObject* Child(const std::string& name, Transform* parent, const Vector3& at = Vec3::Zero()) {
  GameObject* o = GameObject::Create(name, parent);
  o->GetTransform().SetLocalPosition(at);
  return o;
}

// The behaviour scripts go on the root, and the animated Body below it carries the spine and the
// hit boxes. The root's origin is at ground level, unlike the player's and the paratrooper's,
// whose origin is the body's centre.
void BuildSoldier(GameObject& root, const SoldierKind& kind) {
  Transform* at = &root.GetTransform();
  auto* agent = root.AddComponent<NavMeshAgent>();
  agent->SetSpeed(2.0f);
  // The agent's cylinder encloses the hit boxes: they rise to 1.8, below its height of 1.9, and
  // the chest is 0.275 wide on either side, inside the radius of 0.45.
  agent->SetRadius(0.45f);
  agent->SetHeight(1.9f);
  agent->SetAngularSpeed(360.0f);
  root.AddComponent<NavigationInterface>();
  auto* targets = root.AddComponent<TargetScript>();
  targets->eyeHeight = kEyeHeight;
  targets->aimHeight = kAimHeight;
  auto* health = root.AddComponent<HealthScript>();
  health->health = 100.0f;
  auto* base = root.AddComponent<BaseScript>();
  base->idleBehaviour = IdleBehaviour::Wander;
  base->idleSpeed = 2.0f;
  base->runSpeed = 4.5f;

  GameObject* body = Child("Body", at);
  auto* bodyAnimator = body->AddComponent<Animator>();
  bodyAnimator->SetController(SoldierController());
  base->bodyObject = body;
  // The aiming script is given this spine. The muzzle and the grenade hand are its children and
  // turn with it, whereas the hit boxes are its siblings under Body and do not.
  GameObject* spine = Child("Spine", &body->GetTransform(), {0, 1.1f, 0});
  for (const Part& p : kParts) {
    GameObject* part = Child(p.name, &body->GetTransform(), p.at);
    part->SetTag("HitBox");
    part->AddComponent<BoxCollider>()->SetSize(p.size);
    // Kinematic, so the parts move with Body and do not fall away from it while the soldier lives.
    part->AddComponent<Rigidbody>()->SetIsKinematic(true);
    part->AddComponent<HitBox>()->damageMultiplier = p.multiplier;
  }

  auto* aim = root.AddComponent<RotateToAimGunScript>();
  aim->spineBone = spine;
  root.AddComponent<CoverFinder>();
  auto* gun = root.AddComponent<GunScript>();
  // The offset is from the spine, so with the spine at 1.1 the muzzle is 1.4 above the ground.
  // Bullets and flash share this one object.
  GameObject* muzzle = Child("Muzzle", &spine->GetTransform(), {0.25f, 0.3f, 0.6f});
  gun->bulletSpawn = muzzle;
  gun->flashSpawn = muzzle;
  gun->fireRate = kind.fireRate;
  gun->spread = kind.spread;
  gun->pelletsPerShot = kind.pellets;
  gun->bulletsPerClip = kind.clip;
  gun->reloadTime = kind.reload;
  auto* shots = muzzle->AddComponent<AudioSource>();
  shots->SetPlayOnAwake(false);
  // A blend of 1 makes the sound fully positional, so it is heard from the muzzle and fades with
  // distance.
  shots->SetSpatialBlend(1.0f);
  gun->shotSource = shots;
  // The std::string is needed because two plain character pointers cannot be joined with a plus.
  gun->shotClip = AudioClips::Register(std::string("Soldier_") + kind.gunName + "_Shot", kind.shotLength);
  GameObject* effects = Child("Guneffects", &muzzle->GetTransform());
  effects->SetActive(false);
  auto* toss = root.AddComponent<GrenadeToss>();
  toss->spawnPoint = Child("Grenadehand", &spine->GetTransform(), {-0.3f, 0.6f, 0.2f});
  auto* animation = root.AddComponent<AnimationScript>();
  // AnimationScript and AIproperties are given the same animator, so a parameter that one sets
  // also affects the other's states.
  animation->bodyAnimator = bodyAnimator;
  auto* voice = root.AddComponent<SoundScript>();
  // The root carries two audio sources, this one for the voice and a looping one for the steps.
  // Each script is handed its own pointer, as a lookup by type could not tell them apart.
  voice->source = root.AddComponent<AudioSource>();
  voice->source->SetPlayOnAwake(false);
  voice->spottedClips = {AudioClips::Register("Soldier_Spotted", 0.8f)};
  voice->hurtClips = {AudioClips::Register("Soldier_Hurt_1", 0.5f), AudioClips::Register("Soldier_Hurt_2", 0.5f)};

  auto* ai = root.AddComponent<AIproperties>();
  ai->_Currentbullettype = kind.bullet;
  ai->AIanim = bodyAnimator;
  ai->Guneffects = effects;
  GameObject* deathEffect = Child("Botdeadparticle", at);
  deathEffect->SetActive(false);
  ai->Botdeadparticle = deathEffect;
  ai->IsHuman = true;
  ai->Damagetoplayer = 0.5f;  // the muzzle ray on a falling player: it never misses
  auto* steps = root.AddComponent<AudioSource>();
  steps->SetPlayOnAwake(false);
  steps->SetLoop(true);
  ai->BotAudiosource = steps;
  ai->Movesounds = {AudioClips::Register("Soldier_Steps_1", 0.6f), AudioClips::Register("Soldier_Steps_2", 0.6f)};

  auto* map = root.AddComponent<CheckMapobject>();
  // At 60 the icon stays below the player's minimap camera, which hangs 70 above the player, when
  // both stand on level ground.
  GameObject* icon = Child("Mapicon", at, {0, 60, 0});
  icon->AddComponent<MeshRenderer>()->SetSharedMaterial(std::make_shared<Material>("Mapicon"));
  map->Iconobj = icon;
  // The tag floats 0.4 above the top of the head box at 1.8.
  map->Nametext = Child("Nametag", at, {0, 2.2f, 0});
  // Raised 0.05 so that the mark does not lie in the same plane as the ground.
  GameObject* mark = Child("Deathmark", at, {0, 0.05f, 0});
  map->dead_effect = mark;
}

// ---------------------------------------------------------------- the paratroopers

// The soldier each paratrooper becomes, by its number.
constexpr std::array<int, CreateAIfromchopper::kParatrooperKinds> kBecomes{1, 1, 2, 2, 3, 1};

// Every pose can be entered from any other through the trigger of the same name, so the order of
// the poses is left to whoever sets the triggers.
std::shared_ptr<AnimatorController> ParatrooperController() {
  auto c = std::make_shared<AnimatorController>();
  for (const char* pose : {"Fly", "Downlean", "Parachute"}) {
    c->AddTrigger(pose);
    c->AddState(pose, 1.0f, 1.0f, true);
  }
  for (const char* pose : {"Fly", "Downlean", "Parachute"})
    c->AddAnyStateTransition(pose, {.conditions = {AnimatorCondition::If(pose)}, .duration = 0.2f,
                                    .canTransitionToSelf = false});
  return c;
}

// The `soldier` argument is stored as the number of the soldier to create, and `colours` is how
// many parachute materials to offer.
void BuildParatrooper(GameObject& root, int soldier, int colours) {
  root.SetTag("AIhitbox");
  Transform* at = &root.GetTransform();
  auto* body = root.AddComponent<Rigidbody>();
  body->SetMass(80.0f);
  // The body's centre is its origin: the rays it casts downwards start inside it.
  auto* capsule = root.AddComponent<CapsuleCollider>();
  // Centred on the origin, the capsule reaches 0.9 below it.
  capsule->SetHeight(1.8f);
  capsule->SetRadius(0.35f);
  auto* flyer = root.AddComponent<AIplayerflycontroller>();
  flyer->_Playerrigidbody = body;
  GameObject* model = Child("Model", at);
  auto* anim = model->AddComponent<Animator>();
  anim->SetController(ParatrooperController());
  flyer->_AIplayeranim = anim;
  GameObject* pelvis = Child("Pelvis", at);
  GameObject* parachute = Child("parachute", &pelvis->GetTransform(), {0, 4.0f, 0});
  auto* canopy = parachute->AddComponent<MeshRenderer>();
  flyer->Parachuteobj = parachute;
  flyer->Parchutematobj = canopy;
  // Makes Parachute_1 up to the given count. The materials are created anew for each paratrooper,
  // so changing one does not recolour another's canopy.
  for (int i = 0; i < colours; ++i)
    flyer->Allparachutemats.push_back(std::make_shared<Material>("Parachute_" + std::to_string(i + 1)));
  flyer->Leftpoint = Child("Leftpoint", at, {-0.5f, 0, 0});
  // The side points are turned a quarter circle in opposite directions, so their forward axes
  // point away from each other, out from the body.
  flyer->Leftpoint->GetTransform().SetLocalRotation(Quat::Euler(0, -90, 0));
  flyer->Rightpoint = Child("Rightpoint", at, {0.5f, 0, 0});
  flyer->Rightpoint->GetTransform().SetLocalRotation(Quat::Euler(0, 90, 0));
  root.AddComponent<CreateAIplayer>()->AIplayerIndexvalue = soldier;
}

// ---------------------------------------------------------------- the pools

struct Bullet {
  // The index of the entry in Allbulletobjects that AuthorSoldierPools fills with this row's name.
  int pool;
  const char* name;
  float speed;
  float toPlayer;  // damage to a player it hits
  bool missile;
};
// Damage is per bullet. A shotgun soldier fires 6 pellets, so at 2 each a full hit costs the
// player 12, against 4 for the single rifle bullet.
constexpr std::array<Bullet, 10> kBullets{{
    {Poolindex::Rifle, "Soldierbullet_Rifle", 140.0f, 4.0f, false},
    {Poolindex::Shotgun, "Soldierbullet_Shotgun", 110.0f, 2.0f, false},
    {Poolindex::Smg, "Soldierbullet_Smg", 130.0f, 3.0f, false},
    {Poolindex::Sniper, "Soldierbullet_Sniper", 220.0f, 8.0f, false},
    {Poolindex::Dualbullet1, "Soldierbullet_Dual1", 130.0f, 3.0f, false},
    {Poolindex::Dualbullet2, "Soldierbullet_Dual2", 130.0f, 3.0f, false},
    {Poolindex::Laserbullet, "Soldierbullet_Laser", 200.0f, 4.0f, false},
    {Poolindex::Sixbulletset, "Soldierbullet_Six", 130.0f, 2.0f, false},
    {Poolindex::Machinebullet, "Soldierbullet_Machine", 150.0f, 3.0f, false},
    {Poolindex::Missile2, "Soldiermissile", 35.0f, 15.0f, true},
}};

struct Effect {
  int pool;
  // Serves twice, as the name the template is registered under and as the name its pool entry
  // refers to.
  const char* name;
  float seconds;
};
constexpr std::array<Effect, 3> kEffects{{
    {Poolindex::Muzzleflash, "Soldiermuzzleflash", 0.1f},
    {Poolindex::Bullethit, "Soldierbullethit", 0.5f},
    {Poolindex::Bothit, "Soldierbothit", 0.5f},
}};

struct Grenade {
  int pool;
  const char* name;
  float fuse;
};
constexpr std::array<Grenade, 2> kGrenades{{{Poolindex::Granade1, "Soldiergrenade_1", 3.0f},
                                            {Poolindex::Granade2, "Soldiergrenade_2", 2.5f}}};

// The lambdas capture their row by value, so each template keeps its own copy of the numbers.
void RegisterPoolTemplates() {
  for (const Bullet& b : kBullets)
    Templates::Register(b.name, [b](GameObject& root) {
      auto* bullet = root.AddComponent<BulletScript>();
      bullet->speed = b.speed;
      // All bullets share one lifetime, so speed sets their reach: at a steady 140 a rifle bullet
      // covers 210 units, and the missile at 35 covers 52.5.
      bullet->lifeTime = 1.5f;
      bullet->Applydamagetoplayer = b.toPlayer;
      bullet->IsMissile = b.missile;
    });
  for (const Effect& e : kEffects)
    Templates::Register(e.name, [e](GameObject& root) { root.AddComponent<Disableit>()->Timedelay = e.seconds; });
  for (const Grenade& g : kGrenades)
    Templates::Register(g.name, [g](GameObject& root) {
      // Grenades get a body and a collider so that they fall and bounce as physics objects; the
      // bullet templates add only their script.
      root.AddComponent<Rigidbody>()->SetMass(0.4f);
      root.AddComponent<SphereCollider>()->SetRadius(0.08f);
      root.AddComponent<GrenadeScript>()->fuseTime = g.fuse;
    });
}

}  // namespace

void BuildSoldierOfKind(GameObject& root, int kind) {
  // An unknown kind falls back to row 0, so -1 or a number past the table builds the Rifle soldier
  // and never reads outside the array.
  BuildSoldier(root, kKinds[kind >= 0 && kind < kSoldierKinds ? static_cast<size_t>(kind) : 0]);
}

void RegisterSoldierTemplates() {
  for (int i = 0; i < kSoldierKinds; ++i) {
    const SoldierKind kind = kKinds[static_cast<size_t>(i)];
    Templates::Register("Character" + std::to_string(i + 1), [kind](GameObject& root) { BuildSoldier(root, kind); });
  }
  for (int i = 0; i < CreateAIfromchopper::kParatrooperKinds; ++i) {
    // For example, InitialCharacter5 takes kBecomes[4], which is 3. These numbers start at 1,
    // while the kinds passed to BuildSoldierOfKind start at 0.
    const int soldier = kBecomes[static_cast<size_t>(i)];
    Templates::Register("InitialCharacter" + std::to_string(i + 1),
                        [soldier](GameObject& root) { BuildParatrooper(root, soldier, 4); });
  }
  RegisterPoolTemplates();
}

// Fills only the entries that have no template yet, so a choice made earlier is kept and a second
// call changes nothing.
void AuthorSoldierPools(Poolmanager& pools) {
  // The list is only ever grown. This must come before the fills, since they index it without a
  // bounds check.
  if (static_cast<int>(pools.Allbulletobjects.size()) < Poolindex::Count)
    pools.Allbulletobjects.resize(Poolindex::Count);
  auto fill = [&pools](int index, const char* name) {
    Template& t = pools.Allbulletobjects[static_cast<size_t>(index)].Objecttoinstantiate;
    if (!t.IsSet()) t = {name};
  };
  for (const Bullet& b : kBullets) fill(b.pool, b.name);
  for (const Effect& e : kEffects) fill(e.pool, e.name);
  for (const Grenade& g : kGrenades) fill(g.pool, g.name);
}

}  // namespace scenes
