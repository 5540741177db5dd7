/*
 * Builds a first-person shooting range and registers the effect objects it makes during play. The
 * scene builder lays out the ground, crates and barrels, then the player, whose camera carries one
 * gun for each row of the gun table. A gun's animator does much of the work: events in its clips
 * call the gun's methods for shots, ammo, reloads and sounds. Guns, crates and barrels refer to
 * their effects by template name, so the templates have to be registered before one is needed.
 */
#include "scenes/rig/rigscene.h"

#include <memory>
#include <string>

#include "combat/rig/bleedbehavior.h"
#include "combat/rig/cameracontroller.h"
#include "combat/rig/collimator.h"
#include "combat/rig/controlsinfo.h"
#include "combat/rig/crosshair.h"
#include "combat/rig/debrisscript.h"
#include "combat/rig/destroy.h"
#include "combat/rig/destructibleobject.h"
#include "combat/rig/explosionscript.h"
#include "combat/rig/explosivebarrelscript.h"
#include "combat/rig/grenadeslot.h"
#include "combat/rig/gun_controller.h"
#include "combat/rig/impactscript.h"
#include "combat/rig/lightflickering.h"
#include "combat/rig/muzzzleflash.h"
#include "combat/rig/playermovement.h"
#include "combat/rig/rigsway.h"
#include "combat/rig/shell.h"
#include "combat/rig/shelleject.h"
#include "combat/rig/weaponselection.h"
#include "platform/animation/animator.h"
#include "platform/animation/animatorcontroller.h"
#include "platform/audio/audioclips.h"
#include "platform/core/runstats.h"
#include "platform/physics/boxcollider.h"
#include "platform/physics/charactercontroller.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/meshrenderer.h"
#include "platform/render/particlesystem.h"
#include "scenes/common/uibuild.h"
#include "scenes/rig/rigbuild.h"

using namespace engine;

namespace scenes {

namespace {

// Template names are written once here, because the registration and the fields that ask for a
// copy must use the same string.
constexpr const char* kImpact = "RigImpact";
constexpr const char* kCasing = "RigShell";
constexpr const char* kBrokenProp = "RigBrokenProp";
constexpr const char* kExplosion = "RigExplosion";
constexpr const char* kBrokenBarrel = "RigBrokenBarrel";
// A shot-through barrel: the same barrel, its fuse lit, so it blows up a moment later.
constexpr const char* kLitBarrel = "RigLitBarrel";
// Tied to the rifle's damage of 10 in the gun table: 30 / 10 = 3. Changing either number changes
// the count.
constexpr float kBarrelHealth = 30.0f;  // three rifle hits
// Shared by the standing barrel and the lit one that replaces it, so the swap does not change the
// room it takes.
const Vector3 kBarrelSize{0.8f, 1.2f, 0.8f};
// Height above the ground of the player's camera and of the crates' centres, so a level shot from
// the start meets the middle crate.
constexpr float kEye = 1.6f;

// One row of the gun table. Bare hands are a row too, with no ammo and no damage, so they go
// through the same building code as the guns.
struct GunSetup {
  const char* name;
  int magazine, reserve;
  bool shotgun, alternate, unarmed;
  float damage;
};

// The row order becomes the order of the children under the weapon holder, so moving a row changes
// a gun's child index.
const GunSetup kGuns[] = {
    {"Unarmed", 0, 0, false, false, true, 0.0f},
    {"Rifle", 30, 90, false, true, false, 10.0f},
    {"Shotgun", 8, 24, true, true, false, 25.0f},
    {"Pistol", 12, 36, false, false, false, 15.0f},
};

// Gives the sound a child object with a source of its own, so one sound need not cut off another.
// It is silent until something plays it.
Handle<AudioSource> Sound(const std::string& name, Transform* parent, float length) {
  auto* source = RigChild(name, parent)->AddComponent<AudioSource>();
  source->SetPlayOnAwake(false);
  source->SetClip(AudioClips::Register("Rig" + name, length));
  return source;
}

// A gun's clips: each state by its bool, and the events that fire, count and reload.
std::shared_ptr<AnimatorController> GunClips(bool shotgun) {
  auto c = std::make_shared<AnimatorController>();
  // The bool names come from the gun class itself. The states below use their own name as their
  // condition, so a state name missing from that list would have no bool to start it.
  for (const std::string& b : rig::Gun_Controller::AnimatorBools()) c->AddBool(b);
  c->AddFloat("Speed", 1.0f);
  c->AddLayer("Alternate", 0.0f);
  c->AddState("Idle", 2.0f, 1.0f, true);
  struct State {
    const char* name;
    float length;
    bool loop;
  };
  // Looping matters for the fire clips: the events at their start come again on each pass, so
  // holding Fire, 0.1 s long, gives about ten shots a second. Reloads, melee, throw, select and
  // put-away play once.
  for (const State& s : {State{"Move", 0.8f, true}, State{"FastMove", 0.5f, true}, State{"Fire", 0.1f, true},
                         State{"ZoomIdle", 2.0f, true}, State{"ZoomMove", 0.8f, true}, State{"ZoomFire", 0.1f, true},
                         State{"AltFire", 0.2f, true}, State{"AltZoomFire", 0.2f, true}, State{"DryFire", 0.3f, false},
                         State{"Reload", 1.5f, false}, State{"EmptyReload", 2.0f, false},
                         State{"ReloadLoop", 0.5f, true}, State{"EndReload", 0.5f, false},
                         State{"MeleeAttack", 0.6f, false}, State{"GrenadeThrow", 1.0f, false},
                         State{"Select", 0.5f, false}, State{"PutAway", 0.5f, false}}) {
    c->AddState(s.name, s.length, 1.0f, s.loop);
    // The bool stays true while its state plays. Without the ban on entering itself, the state
    // would keep restarting and its later events would not be reached.
    c->AddAnyStateTransition(s.name, {.conditions = {AnimatorCondition::If(s.name)}, .duration = 0.05f,
                                      .canTransitionToSelf = false});
  }
  // Added after the other transitions, so where they are tried in order, Idle gives way to another
  // bool that is set at the same time.
  c->AddAnyStateTransition("Idle", {.conditions = {AnimatorCondition::If("Idle")}, .duration = 0.05f,
                                    .canTransitionToSelf = false});
  // Event times are fractions of the clip, not seconds: 0.5 of the 0.8 s Move is a footstep at 0.4
  // s, and in the 0.5 s FastMove it comes at 0.25 s. Both loop, so faster clips mean faster steps.
  c->AddEvent("Move", 0.5f, "PlayFootsteps");
  c->AddEvent("FastMove", 0.5f, "PlayFootsteps");
  // Fire events sit at 0, so the shot is heard, shown and counted as the clip starts. Firing from
  // the hip and firing zoomed differ in the middle call, and both count ammo the same way.
  for (const char* fire : {"Fire", "AltFire"}) {
    c->AddEvent(fire, 0.0f, "PlayFireSound");
    c->AddEvent(fire, 0.0f, "AddSingleFireEffects");
    c->AddEvent(fire, 0.0f, "SingleFireAmmoCounter");
  }
  for (const char* fire : {"ZoomFire", "AltZoomFire"}) {
    c->AddEvent(fire, 0.0f, "PlayFireSound");
    c->AddEvent(fire, 0.0f, "HitTargetWhenZoomed");
    c->AddEvent(fire, 0.0f, "SingleFireAmmoCounter");
  }
  // The alternate clips loop as well. At 0.95 of 0.2 s, which is 0.19 s, the return to idle is
  // called just before a new pass would fire again, which makes it one shot for each press.
  c->AddEvent("AltFire", 0.95f, "AltFireToIdle");
  c->AddEvent("AltZoomFire", 0.95f, "AltZoomFireToIdle");
  // A shotgun loads shell by shell: the opening clip leads into ReloadLoop, each pass adds ammo at
  // 0.45 s, and EndReload closes it. No event here ends the loop, so leaving it is up to the gun.
  if (shotgun) {
    c->AddEvent("Reload", 0.3f, "PlayReloadPart1Sound");
    c->AddEvent("Reload", 0.95f, "PlayReloadLoop");
    c->AddEvent("EmptyReload", 0.95f, "PlayReloadLoop");
    c->AddEvent("ReloadLoop", 0.9f, "AddShotgunAmmo");
    c->AddEvent("EndReload", 0.5f, "PlayCockSound");
    c->AddEvent("EndReload", 0.95f, "EndReloadToIdle");
  } else {
    // Other guns fill up in one step. In the 1.5 s Reload the ammo comes at 0.45 s and the return
    // to idle at 1.425 s; in the 2 s EmptyReload the same fractions give 0.6 s and 1.9 s.
    for (const char* reload : {"Reload", "EmptyReload"}) {
      c->AddEvent(reload, 0.2f, "PlayReloadPart1Sound");
      c->AddEvent(reload, 0.3f, "AddAmmo");
      c->AddEvent(reload, 0.6f, "PlayReloadPart2Sound");
      c->AddEvent(reload, 0.95f, "ReloadToIdle");
    }
  }
  c->AddEvent("MeleeAttack", 0.3f, "PlayMeleeSound");
  c->AddEvent("GrenadeThrow", 0.2f, "PlayRemovingSafetyPin");
  c->AddEvent("GrenadeThrow", 0.5f, "PlayThrow");
  // Same fraction as the throw sound, so the grenade leaves the hand, 0.5 s into the clip, as it
  // is heard.
  c->AddEvent("GrenadeThrow", 0.5f, "ThrowGrenade");
  c->AddEvent("Select", 0.1f, "PlayRetrieveSound");
  c->AddEvent("Select", 0.95f, "DisableSelectAnim");
  c->AddEvent("PutAway", 0.2f, "PlayPutawaySound");
  // The sight follows the state entered: aiming shows it, going back to Idle hides it. Both clips
  // loop, so these calls are repeated on each pass and must be harmless when nothing has changed.
  c->AddEvent("ZoomIdle", 0.0f, "ShowCollimator");
  c->AddEvent("Idle", 0.0f, "HideCollimator");
  return c;
}

// Makes one gun with its parts and sounds and fills in the gun component's references. The camera,
// walker, crosshair and grenade slot are shared by all the guns, so they must exist before the
// first gun is built.
GameObject* BuildGun(const GunSetup& setup, Transform* holder, const Handle<rig::CameraController>& look,
                     const Handle<rig::PlayerMovement>& walker, const Handle<Camera>& viewModel,
                     const Handle<GameObject>& crosshair, const Handle<rig::GrenadeSlot>& slot) {
  GameObject* gunObject = RigChild(setup.name, holder, {0.25f, -0.25f, 0.5f});
  auto* gun = gunObject->AddComponent<rig::Gun_Controller>();
  // The animator goes on the gun's own object, where the clips' events find the gun component's
  // methods.
  gunObject->AddComponent<Animator>()->SetController(GunClips(setup.shotgun));
  gunObject->AddComponent<rig::WeaponSway>();
  gun->AmmoQuantity = setup.magazine;
  gun->AmmoReserve = setup.reserve;
  gun->IsShotgun = setup.shotgun;
  gun->HasAlternateFireMode = setup.alternate;
  gun->isUnarmed = setup.unarmed;
  gun->damage = setup.damage;
  gun->Impact = {kImpact};
  gun->mainCamera = look;
  gun->Player = walker;
  gun->weaponCamera = viewModel;
  gun->Crosshair = crosshair;
  gun->GrenadeSlot = slot;
  Transform* at = &gunObject->GetTransform();
  GameObject* muzzle = RigChild("Muzzle", at, {0, 0.05f, 0.6f});
  for (const char* name : {"MuzzleFlash1", "MuzzleFlash2"}) {
    GameObject* flash = RigChild(name, &muzzle->GetTransform());
    auto* renderer = flash->AddComponent<MeshRenderer>();
    // Both branches must give one pointer type, which works because one of the two flash classes
    // converts to the other's. The name decides both the component added here and the gun field
    // filled below.
    auto* effect = std::string(name) == "MuzzleFlash1" ? flash->AddComponent<rig::MuzzzleFlash1>()
                                                       : flash->AddComponent<rig::MuzzzleFlash2>();
    effect->muzzleflash = renderer;
    (std::string(name) == "MuzzleFlash1" ? gun->MuzzleFlash1 : gun->MuzzleFlash2) = flash;
  }
  gun->heatDistortion = RigChild("HeatDistortion", &muzzle->GetTransform());
  GameObject* light = RigChild("MuzzleFlashLight", &muzzle->GetTransform());
  auto* lamp = light->AddComponent<Light>();
  light->AddComponent<rig::LightFlickering>()->MuzzleFlashLight = lamp;
  // Off from the start, so the light does not burn before the first shot.
  light->SetActive(false);
  gun->MuzzleFlashLight = light;
  GameObject* smoke = RigChild("Smoke", &muzzle->GetTransform());
  auto* particles = smoke->AddComponent<ParticleSystem>();
  particles->SetPlayOnAwake(false);
  gun->Smoke = particles;
  GameObject* ejector = RigChild("ShellEjecting", at, {0.05f, 0.05f, 0.2f});
  ejector->AddComponent<rig::ShellEject>()->bulletCasing = {kCasing};
  gun->ShellEjecting = ejector;
  GameObject* sight = RigChild("Collimator", at, {0, 0.1f, 0.3f});
  sight->AddComponent<rig::Collimator>();
  gun->Collimator = sight;
  gun->Grenade = RigChild("Grenade", at, {-0.2f, 0, 0.3f});
  gun->Projectile = RigChild("Projectile", at, {0, 0, 0.7f});
  gun->AmmoIcon1 = RigChild("AmmoIcon1", at);
  gun->AmmoIcon2 = RigChild("AmmoIcon2", at);
  Transform* sounds = &RigChild("Sounds", at)->GetTransform();
  // Only the fire sound carries the gun's name, as in RigRifleFire. The other clip names are the
  // same for all guns, so they are registered again for each one.
  gun->FireSound = Sound(std::string(setup.name) + "Fire", sounds, 0.3f);
  gun->DryFireSound = Sound("DryFire", sounds, 0.2f);
  gun->ReloadPart1Sound = Sound("ReloadPart1", sounds, 0.4f);
  gun->ReloadPart2Sound = Sound("ReloadPart2", sounds, 0.4f);
  gun->CockSound = Sound("Cock", sounds, 0.3f);
  gun->RetrieveSound = Sound("Retrieve", sounds, 0.3f);
  gun->PutawaySound = Sound("Putaway", sounds, 0.3f);
  gun->ZoomSound = Sound("Zoom", sounds, 0.2f);
  gun->MeleeSound = Sound("Melee", sounds, 0.3f);
  gun->RemovingSafetyPin = Sound("SafetyPin", sounds, 0.3f);
  gun->Throw = Sound("Throw", sounds, 0.3f);
  // All the guns are left switched off, so none is in view until one is chosen and switched on.
  gunObject->SetActive(false);
  return gunObject;
}

// Builds the walker, its camera, the crosshair and the grenade slot first and the guns last,
// because BuildGun is handed all of them.
void BuildPlayer(Transform* root) {
  GameObject* player = RigChild("RigPlayer", root, {0, 1.1f, 0});
  player->SetTag("Player");
  auto* body = player->AddComponent<CharacterController>();
  body->SetHeight(2.0f);
  body->SetRadius(0.4f);
  auto* walker = player->AddComponent<rig::PlayerMovement>();
  walker->walkSpeed = 4.0f;
  walker->runSpeed = 3.0f;
  walker->crouchSpeed = 2.0f;
  auto* steps = player->AddComponent<AudioSource>();
  steps->SetPlayOnAwake(false);
  walker->randomSound = steps;
  // Two clips for each kind of ground, matching the Concrete and Grass tags that BuildRange puts
  // on the floor and the lawn.
  walker->concreteSurface = {AudioClips::Register("RigStepConcrete1", 0.3f), AudioClips::Register("RigStepConcrete2", 0.3f)};
  walker->grassSurface = {AudioClips::Register("RigStepGrass1", 0.3f), AudioClips::Register("RigStepGrass2", 0.3f)};

  // The body is 2 high, so its centre is 1 above the feet. Raising the camera by 1.6 - 1.0 = 0.6
  // puts the eye 1.6 above the ground once the player, who starts 0.1 above it, has dropped.
  GameObject* eye = RigChild("RigCamera", &player->GetTransform(), {0, kEye - 1.0f, 0});
  eye->SetTag("MainCamera");
  eye->AddComponent<Camera>();
  walker->cam = eye;
  auto* look = eye->AddComponent<rig::CameraController>();
  look->playerBody = player;
  look->mouseSensitivity = 2.0f;
  auto* bleed = eye->AddComponent<rig::BleedBehavior>();
  bleed->Shader = "BloodOverlay";
  bleed->Image = "BloodImage";
  bleed->Normals = "BloodNormals";
  GameObject* viewModel = RigChild("WeaponCamera", &eye->GetTransform());
  auto* viewCamera = viewModel->AddComponent<Camera>();
  viewCamera->SetFieldOfView(60.0f);

  // The crosshair and the slot hang under the scene root, so they do not move or turn with the
  // player.
  GameObject* crosshair = RigChild("Crosshair", root);
  crosshair->AddComponent<rig::Crosshair>();
  GameObject* slotObject = RigChild("GrenadeSlot", root);
  auto* slot = slotObject->AddComponent<rig::GrenadeSlot>();
  slot->grenadeQuantity = 3;
  slot->mystyle.fontSize = 20;

  // The holder is a child of the camera, so the guns turn with the view.
  GameObject* holder = RigChild("Weapons", &eye->GetTransform());
  holder->AddComponent<rig::WeaponSelection>();
  for (const GunSetup& setup : kGuns) BuildGun(setup, &holder->GetTransform(), look, walker, viewCamera, crosshair, slot);
}

// Shared by standing and lit barrels, so both leave the same blast and wreck. The script is
// returned so the caller can set the fuse; the barrel object owns it.
rig::ExplosiveBarrelScript& AuthorBarrel(GameObject& barrel) {
  auto* script = barrel.AddComponent<rig::ExplosiveBarrelScript>();
  script->explosionPrefab = {kExplosion};
  script->destroyedBarrelPrefab = {kBrokenBarrel};
  return *script;
}

// Lays out the floor, the targets and the help text. Distances are from the player's start near
// the origin, facing the crates at 12 and the barrels at 30.
void BuildRange(Transform* root) {
  // One unit thick and centred at -0.5, which puts the walking surface at exactly 0.
  RigBlock("Ground", root, {0, -0.5f, 0}, {80, 1, 80}, "Concrete");
  // A thin sheet whose top is at 0.02, just above the concrete, so a look straight down meets the
  // grass first. It lies behind the start, from -17 to -7.
  RigBlock("Lawn", root, {0, 0.01f, -12}, {10, 0.02f, 10}, "Grass");
  // Props straight ahead of the walker, at eye height.
  for (int i = 0; i < 3; ++i) {
    // The crates stand at x -3, 0 and 3. They have no rigid body, so they hang at eye height, from
    // 1.0 to 2.2, instead of falling.
    GameObject* prop = RigBlock("Prop_" + std::to_string(i + 1), root, {-3.0f + 3.0f * static_cast<float>(i), kEye, 12}, {1.2f, 1.2f, 1.2f});
    auto* destructible = prop->AddComponent<rig::DestructibleObject>();
    destructible->destroyedObject = {kBrokenProp};
  }
  for (int i = 0; i < 3; ++i) {
    // The barrels stand at x -10, 0 and 10. Their centre at 0.6 is half their height of 1.2, so
    // they rest on the ground. The middle one is in line with the middle crate.
    GameObject* barrel = RigBlock("Barrel_" + std::to_string(i + 1), root, {-10.0f + 10.0f * static_cast<float>(i), 0.6f, 30}, kBarrelSize, "ExplosiveBarrel");
    AuthorBarrel(*barrel);
    // Shots wear it down like a prop; what takes its place is the barrel with its fuse lit.
    auto* hull = barrel->AddComponent<rig::DestructibleObject>();
    hull->health = kBarrelHealth;
    hull->destroyedObject = {kLitBarrel};
  }
  Canvas* canvas = ui::MakeCanvas("RigCanvas", 5);
  auto* info = canvas->GetGameObject().AddComponent<rig::ControlsInfo>();
  // The field takes the object that holds the text, not the text component, so the whole line can
  // be switched on and off.
  info->Text01 = &ui::MakeText("Text01", &canvas->GetTransform(),
                               "WASD walk, Shift run, Space jump, C crouch, mouse aim and fire, R reload, G grenade, "
                               "wheel or 0-7 weapons, X fire mode, Alt melee, Tab help",
                               {900, 60}, {0, 300})
                      ->GetGameObject();
  info->Text02 = &ui::MakeText("Text02", &canvas->GetTransform(), "Break the crates, set off the barrels", {600, 40},
                               {0, 250})
                      ->GetGameObject();
}

}  // namespace

// Stores one builder for each template name; a builder fills in the bare root of a new copy. The
// copies have to clear themselves away, so the templates carry a component with a timer or one
// that removes them.
void RegisterRigTemplates() {
  Templates::Register(kImpact, [](GameObject& root) {
    auto* impact = root.AddComponent<rig::ImpactScript>();
    impact->despawnTimer = 3.0f;
    impact->usesBulletHole = true;
    // The hole is a child of the impact, so it goes when the impact is removed.
    impact->bulletHoleSprite = RigChild("BulletHole", &root.GetTransform());
    auto* source = root.AddComponent<AudioSource>();
    source->SetPlayOnAwake(false);
    impact->audioSource = source;
    impact->impactSounds = {AudioClips::Register("RigImpact1", 0.2f)};
  });
  Templates::Register(kCasing, [](GameObject& root) {
    root.AddComponent<BoxCollider>()->SetSize({0.02f, 0.02f, 0.05f});
    // With a body and a small box the casing falls and lands on the ground, where the sound
    // component can answer the hit.
    root.AddComponent<Rigidbody>();
    auto* clink = root.AddComponent<rig::shell>();
    auto* source = root.AddComponent<AudioSource>();
    source->SetPlayOnAwake(false);
    clink->myAudioSource = source;
    clink->shellsounds = {AudioClips::Register("RigShellClink", 0.1f)};
    root.AddComponent<rig::Destroy>();
  });
  Templates::Register(kBrokenProp, [](GameObject& root) {
    for (int i = 0; i < 3; ++i) {
      // Pieces sit at x -0.3, 0 and 0.3 but are 0.4 wide, so neighbours overlap by 0.1 and the
      // physics pushes them apart. Together they are 1.0 wide and fit inside the 1.2 crate they
      // replace.
      GameObject* piece = RigChild("Piece_" + std::to_string(i + 1), &root.GetTransform(), {0.3f * static_cast<float>(i - 1), 0, 0});
      piece->AddComponent<BoxCollider>()->SetSize({0.4f, 0.4f, 0.4f});
      piece->AddComponent<Rigidbody>();
      auto* debris = piece->AddComponent<rig::DebrisScript>();
      auto* source = piece->AddComponent<AudioSource>();
      source->SetPlayOnAwake(false);
      debris->audioSource = source;
      debris->debrisSounds = {AudioClips::Register("RigDebris", 0.3f)};
    }
    // The timer is on the root, so the three pieces vanish together after 5 s.
    root.AddComponent<rig::DestroyExplosion>()->lifetime = 5.0f;
  });
  Templates::Register(kExplosion, [](GameObject& root) {
    root.SetTag("Explosion");
    auto* blast = root.AddComponent<rig::ExplosionScript>();
    blast->despawnTime = 3.0f;
    // The light is on the blast's own object, and the script gets it to control the flash.
    blast->lightFlash = root.AddComponent<Light>();
    auto* source = root.AddComponent<AudioSource>();
    source->SetPlayOnAwake(false);
    blast->audioSource = source;
    blast->explosionSounds = {AudioClips::Register("RigExplosion", 1.5f)};
  });
  // An object with nothing but a timer, left at the component's own lifetime.
  Templates::Register(kBrokenBarrel, [](GameObject& root) { root.AddComponent<rig::DestroyExplosion>(); });
  Templates::Register(kLitBarrel, [](GameObject& root) {
    root.SetTag("ExplosiveBarrel");
    root.AddComponent<BoxCollider>()->SetSize(kBarrelSize);
    root.AddComponent<MeshRenderer>();
    // The fuse is already lit when the barrel appears. It has no destructible part, so further
    // shots cannot replace it a second time: the chain runs from barrel to lit barrel to blast and
    // wreck.
    AuthorBarrel(root).explode = true;
  });
}

// The range and the player share one root. Nothing is registered here, so RegisterRigTemplates has
// to be called as well.
void BuildRigScene() {
  // The range's figures, reported even when nothing happens.
  for (const char* key : {"shots", "reloads", "props_broken", "grenades"}) RunStats::Add(key, 0);
  GameObject* root = GameObject::Create("WeaponRig");
  BuildRange(&root->GetTransform());
  BuildPlayer(&root->GetTransform());
}

}  // namespace scenes
