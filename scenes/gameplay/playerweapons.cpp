/*
 * Puts the guns on a player tree whose slots and cameras already exist. ArmPlayerWeapons walks the
 * gun table and the player's slots by the same index, fills the controller's damage and hit
 * tables, and has ArmGunSlot place a shooter on each slot's model. It then gives the hitscan its
 * effect templates and completes the grenade thrower and the last-kill bullet. The rig's player
 * and camera are used without a null check, so the caller must set both.
 */
#include "scenes/gameplay/playerweapons.h"

#include <algorithm>
#include <memory>
#include <string>

#include "combat/blastdamage.h"
#include "combat/disableit.h"
#include "combat/finalbullet.h"
#include "combat/genericshooter.h"
#include "combat/genericshooter_assault.h"
#include "combat/projectile.h"
#include "combat/projectiledestoy.h"
#include "combat/raycastfire.h"
#include "combat/throwgrenade.h"
#include "combat/weaponsway.h"
#include "platform/animation/animatorcontroller.h"
#include "platform/audio/audioclips.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/spherecollider.h"
#include "platform/render/meshrenderer.h"
#include "platform/render/skinnedmeshrenderer.h"
#include "scenes/gameplay/guntable.h"
#include "scenes/gameplay/weaponpools.h"

using namespace engine;

namespace scenes {

namespace {

// Used for both the Ready animation and the ready sound, so that the two end together.
constexpr float kReadyClip = 0.5f;
constexpr float kMuzzleFlash = 0.05f;
// The sideways -0.2 cancels the 0.2 by which BuildSoloPlayer shifts the weapon root to the right,
// so the two numbers have to change together.
const Vector3 kAimPose{-0.2f, 0.04f, -0.05f};  // the sights on the view's centre
const Vector3 kLoweredPose{0.0f, -0.4f, 0.0f};

GameObject* Child(const std::string& name, GameObject& parent, const Vector3& at = Vec3::Zero()) {
  GameObject* o = GameObject::Create(name, &parent.GetTransform());
  o->GetTransform().SetLocalPosition(at);
  return o;
}

// Adds the source to the owner itself, so two calls on one object give it two sources. Callers
// must keep the returned pointer to tell them apart.
AudioSource* Source(GameObject& owner) {
  auto* s = owner.AddComponent<AudioSource>();
  s->SetPlayOnAwake(false);
  return s;
}

// The value of AnimCount is the index into the states array: 0 Idle, 1 Shot, 2 Reload, 3
// Magazinein. Reordering the array changes what each number plays.
std::shared_ptr<AnimatorController> ShooterController() {
  auto c = std::make_shared<AnimatorController>();
  c->AddInteger("AnimCount");
  const char* states[] = {"Idle", "Shot", "Reload", "Magazinein"};
  c->AddState(states[0], 1.0f, 1.0f, true);
  c->AddState(states[1], 0.1f, 1.0f, true);
  c->AddState(states[2], 0.75f, 1.0f, true);
  c->AddState(states[3], 1.0f, 1.0f, true);
  // Each state can be entered from any other. A held value does not restart its own state, which
  // loops instead, so holding 1 repeats the 0.1 second Shot.
  for (int i = 0; i < 4; ++i)
    c->AddAnyStateTransition(states[i], {.conditions = {AnimatorCondition::Equals("AnimCount", static_cast<float>(i))},
                                         .canTransitionToSelf = false});
  return c;
}

// Clip guns get an Animation whose clips take their lengths from the table; the others get an
// Animator and carry their timings in fields. Either way the animation component is added before
// the shooter, and the common base type is returned so that ArmGunSlot can fill the shared fields
// once.
Viewmodelshooter* AddShooter(GameObject& model, const Gunvalues& gun) {
  if (gun.kind == Gunkind::Clip) {
    auto* clips = model.AddComponent<Animation>();
    clips->AddClip("Fire", gun.shotSeconds);
    clips->AddClip("Reload", gun.reloadSeconds);
    clips->AddClip("Ready", kReadyClip);
    return model.AddComponent<genericShooter>();
  }
  model.AddComponent<Animator>()->SetController(ShooterController());
  auto* shooter = model.AddComponent<GenericShooter_Assault>();
  // The state machine has the same state lengths for every gun, so the gun's own pace has to be
  // passed through these fields.
  shooter->Shootdelay = gun.shotSeconds;
  shooter->reloadtimevalue = gun.reloadSeconds;
  shooter->reloadcliptimeval = gun.magazineInSeconds;
  shooter->IsMachinegun = gun.machinegun;
  shooter->IsLauncher = gun.launcher;
  if (gun.launcher) {
    // The barrel's end lies at 0.8, ahead of the muzzle at 0.6, and only the launcher gets it,
    // with the Projectile on it.
    GameObject* barrel = Child("Barrelend", model, {0, 0.05f, 0.8f});
    shooter->_Launcherprojectileref = barrel->AddComponent<Projectile>();
  }
  return shooter;
}

void ArmGunSlot(GameObject& slot, const Gunvalues& gun, const Weaponrig& rig) {
  Transform& at = slot.GetTransform();
  // A slot without children gets a model here, so a slot need not be prepared beforehand.
  GameObject& model = at.ChildCount() > 0 ? at.GetChild(0)->GetGameObject() : *Child("Model", slot);
  auto* sway = model.AddComponent<weaponSway>();
  sway->myCamera = rig.camera;

  // The sources wake before the gun, which plays its ready sound as it wakes.
  AudioSource* sounds = Source(model);
  // Shots have a source of their own, so a shot and another of the gun's sounds can overlap.
  AudioSource* shots = Source(model);
  Viewmodelshooter* shooter = AddShooter(model, gun);
  shooter->aimposition = kAimPose;
  shooter->retractPos = kLoweredPose;
  shooter->speed = 1.5f;
  shooter->aimFOV = gun.aimFOV;
  shooter->Cam = rig.mainCamera;
  shooter->weaponcamera = rig.handCamera;
  shooter->rayfirer = rig.camera;
  shooter->swayer = sway;
  shooter->weaponRoot = rig.weaponRoot;
  shooter->twohanded = gun.twohanded;
  shooter->projectilecount = gun.rays;
  shooter->ammoToReload = gun.magazine;
  // The launcher starts with nothing loaded and has only its reserve; every other gun starts with
  // a full magazine.
  shooter->currentammo = gun.launcher ? 0 : gun.magazine;
  shooter->ammo = gun.reserve;
  shooter->DelayForShoot = gun.shotSeconds;

  shooter->fireSound = AudioClips::Register(gun.name + "_Fire", 0.4f);
  // The empty and ready sounds are registered under the same names for every gun, while the fire
  // and reload sounds carry the gun's name.
  shooter->emptySound = AudioClips::Register("Gun_Empty", 0.2f);
  shooter->readySound = AudioClips::Register("Gun_Ready", kReadyClip);
  shooter->reloadSound = AudioClips::Register(gun.name + "_Reload", gun.reloadSeconds);
  shooter->myAudioSource = sounds;
  shooter->fireAudioSource = shots;

  GameObject* muzzle = Child("Muzzle", model, {0, 0.05f, 0.6f});
  muzzle->AddComponent<Disableit>()->Timedelay = kMuzzleFlash;
  // Starts hidden so that no flash shows before a shot; Disableit holds the 0.05 seconds that a
  // flash lasts.
  muzzle->SetActive(false);
  shooter->muzzle = muzzle;
  // The launcher ejects no casing, so its shell and shellPos keep their defaults.
  if (!gun.launcher) {
    shooter->shell = {kShellTemplate};
    shooter->shellPos = Child("Shellpos", model, {0.05f, 0.05f, 0.2f});
  }
  shooter->clipShell = Child("Magazine", model, {0, -0.1f, 0.2f});
  GameObject* mesh = Child("Gunmesh", model);
  mesh->AddComponent<MeshRenderer>();
  shooter->GunMesh = {mesh};
  GameObject* hands = Child("Hands", model, {0, -0.1f, -0.1f});
  hands->AddComponent<SkinnedMeshRenderer>();
  shooter->Hands = hands;
}

void ArmFinalbullet(GameObject& bullet, const Weaponrig& rig) {
  bullet.GetTransform().SetLocalPosition({0, 0, 0.3f});  // just ahead of the view
  auto* body = bullet.AddComponent<Rigidbody>();
  // Kinematic and without gravity, so only code moves the bullet, and as a trigger its collider
  // reports contact without pushing what it touches.
  body->SetIsKinematic(true);
  body->SetUseGravity(false);
  body->SetConstraints(RigidbodyConstraints::FreezeRotation);
  auto* touch = bullet.AddComponent<SphereCollider>();
  touch->SetRadius(0.05f);
  touch->SetIsTrigger(true);
  auto* last = bullet.AddComponent<Finalbullet>();
  last->Bulletobj = body;
  last->Bullettransform = Child("Bulletmodel", bullet);
  GameObject* follow = Child("Followcamera", bullet, {0.25f, 0.08f, -0.6f});
  auto* camera = follow->AddComponent<Camera>();
  camera->SetDepth(3.0f);
  last->Followcamera = camera;
  // One model for each gun in the table's order, so an index into Allweapons is the gun number.
  // All start hidden.
  for (size_t i = 0; i < AuthoredGuns().size(); ++i) {
    GameObject* model = Child("Bulletgun_" + AuthoredGuns()[i].name, *follow, {-0.2f, -0.1f, 0.4f});
    model->SetActive(false);
    last->Allweapons.emplace_back(model);
  }
  // Reads the hands' animator from the player, so Cameranim must be set before the weapons are
  // armed.
  last->Allanimators.emplace_back(rig.player->Cameranim);
  last->Maincamera = rig.mainCamera;
  last->Weaponcamera = rig.handCamera;
  last->Source = Source(bullet);
  last->Clips = {AudioClips::Register("Finalbullet_Launch", 0.8f), AudioClips::Register("Finalbullet_Hit", 0.6f)};
}

}  // namespace

void ArmPlayerWeapons(const Weaponrig& rig) {
  playercontroller& player = *rig.player;
  const std::vector<Gunvalues>& guns = AuthoredGuns();
  // Both tables are cleared before they are filled, so they are built anew and not extended.
  player.WeaponDamagevalues.clear();
  // Another member's hits are held to these: one ray of the gun it fired, as often as
  // that gun fires, as far as the hitscan reaches.
  player.WeaponHits.clear();
  for (const Gunvalues& gun : guns) {
    // Animator guns are held to at least 0.1 seconds, the length of the Shot state: 0.06 becomes
    // 0.1, while 0.25 stays. Clip guns use their own time unchanged.
    const float shot = gun.kind == Gunkind::Animator ? std::max(0.1f, gun.shotSeconds) : gun.shotSeconds;
    player.WeaponHits.push_back({static_cast<float>(gun.damage), gun.rays, shot, raycastfire::kRange});
  }
  // WeaponDamagevalues gets one entry per slot, while WeaponHits has one per gun in the table.
  // With 16 slots and 15 guns, slot 15 would get a damage of 0 and no shooter.
  for (size_t i = 0; i < player.Allguns.size(); ++i) {
    const Gunvalues* gun = i < guns.size() ? &guns[i] : nullptr;
    player.WeaponDamagevalues.push_back(gun ? gun->damage : 0);
    if (GameObject* slot = player.Allguns[i].Get(); slot && gun) ArmGunSlot(*slot, *gun, rig);
  }

  // A camera without the hitscan is left as it is, and so are an empty thrower or bullet reference
  // below.
  if (auto* hitscan = rig.camera->GetComponent<raycastfire>()) {
    hitscan->impactnormal = {kBulletholeTemplate};
    hitscan->impactnormalparticle = {kImpactTemplate};
    hitscan->BloodPart2 = {kBloodTemplate};
  }
  if (GameObject* thrower = player.Grenadescriptref.Get()) thrower->AddComponent<ThrowGrenade>();
  if (GameObject* bullet = player.Finalset.Get()) ArmFinalbullet(*bullet, rig);
}

}  // namespace scenes
