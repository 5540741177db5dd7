/*
 * Turns keys and mouse buttons into action flags, copies them to the animator and carries out what
 * its clips ask for. Update runs the input rules first, in an order where later rules override
 * earlier ones, then writes the flags through two parallel tables. Animation events and delayed
 * calls come back by name through the method table to fire the ray, count rounds, refill and clear
 * flags. clip and AmmoReserve link the two halves: event handlers change them, and the rules read
 * them to choose between firing, reloading and dry firing.
 */
#include "combat/rig/gun_controller.h"

#include <string>

#include "combat/rig/cameracontroller.h"
#include "combat/rig/destructibleobject.h"
#include "combat/rig/grenadeslot.h"
#include "combat/rig/playermovement.h"
#include "combat/rig/rigkeys.h"
#include "combat/uicontrol.h"
#include "platform/input/cursor.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "platform/core/runstats.h"
#include "platform/ui/screen.h"

using namespace engine;

namespace rig {

namespace {

using Flag = bool Gun_Controller::*;

// Pairs an animator bool with the member behind it, so one table serves for writing, overriding
// and clearing the flags.
struct FlagName {
  const char* name;
  Flag flag;
};

// Every flag with an animator bool, in the order the override table runs.
const FlagName kFlags[] = {
    {"Idle", &Gun_Controller::Idle},
    {"Move", &Gun_Controller::Move},
    {"Reload", &Gun_Controller::Reload},
    {"Fire", &Gun_Controller::Fire},
    {"EmptyReload", &Gun_Controller::EmptyReload},
    {"FastMove", &Gun_Controller::FastMove},
    {"ZoomIdle", &Gun_Controller::ZoomIdle},
    {"ZoomFire", &Gun_Controller::ZoomFire},
    {"ZoomMove", &Gun_Controller::ZoomMove},
    {"MeleeAttack", &Gun_Controller::MeleeAttack},
    {"GrenadeThrow", &Gun_Controller::GrenadeThrow},
    {"Select", &Gun_Controller::Select},
    {"PutAway", &Gun_Controller::PutAway},
    {"DryFire", &Gun_Controller::DryFire},
    {"AlternateTo", &Gun_Controller::AlternateTo},
    {"AlternateFrom", &Gun_Controller::AlternateFrom},
    {"AltToAndFrom", &Gun_Controller::AltToAndFrom},
    {"ReloadLoop", &Gun_Controller::ReloadLoop},
    {"EndReload", &Gun_Controller::EndReload},
    {"AltFire", &Gun_Controller::AltFire},
    {"AltZoomFire", &Gun_Controller::AltZoomFire},
};

// What each flag that is on also sets false in the animator, row by row as kFlags.
const std::vector<std::vector<const char*>> kOverrides = {
    {"AltToAndFrom", "AlternateTo", "AlternateFrom", "Move", "DryFire", "FastMove", "Reload", "ReloadLoop",
     "EndReload", "Fire", "AltFire", "EmptyReload", "ZoomIdle", "MeleeAttack", "GrenadeThrow", "Select"},
    {"Idle", "FastMove", "Reload", "Fire", "EmptyReload", "MeleeAttack", "GrenadeThrow", "ZoomMove", "ZoomIdle",
     "DryFire"},
    {"Move", "FastMove", "Idle", "Fire", "EndReload", "ReloadLoop", "EmptyReload", "MeleeAttack", "GrenadeThrow"},
    {"Move", "Idle", "Select", "FastMove", "Reload", "EmptyReload", "MeleeAttack", "GrenadeThrow"},
    {"Move", "Idle", "FastMove", "EndReload", "ReloadLoop", "ZoomMove", "ZoomIdle", "Fire", "Reload", "MeleeAttack",
     "GrenadeThrow"},
    {"EmptyReload", "Move", "Idle", "Fire", "Reload", "MeleeAttack", "GrenadeThrow"},
    {"FastMove", "Idle", "ZoomFire", "ZoomMove", "AltZoomFire"},
    {"AltZoomFire", "ZoomIdle", "Idle", "ZoomMove"},
    {"ZoomFire", "AltZoomFire", "ZoomIdle", "Idle", "Move"},
    {"Idle"},
    {"Idle"},
    {"PutAway"},
    {"Fire", "Idle", "Select", "FastMove"},
    {"Fire", "ZoomFire", "Idle", "EmptyReload"},
    {"Idle"},
    {"AlternateTo", "Idle"},
    {"Idle"},
    {"EndReload", "Reload", "Idle", "Fire", "Move"},
    {"Reload", "Move", "FastMove", "Idle", "Fire", "ReloadLoop", "EmptyReload", "MeleeAttack", "GrenadeThrow"},
    {"Fire", "Move", "Idle", "Select", "FastMove", "Reload", "EmptyReload", "MeleeAttack", "GrenadeThrow"},
    {"ZoomFire", "ZoomIdle", "Idle", "ZoomMove"},
};
// A new flag needs a row in kOverrides at the same position, since ApplyFlagsToAnimator uses one
// index for both tables.
static_assert(std::size(kFlags) == 21);

void Play(const Handle<AudioSource>& source) {
  if (AudioSource* s = source.Get()) s->Play();
}

void Stop(const Handle<AudioSource>& source) {
  if (AudioSource* s = source.Get()) s->Stop();
}

using Source = Handle<AudioSource> Gun_Controller::*;

struct Sound {
  const char* name;  // the event is "Play" and this
  Source source;
};

// DryFireSound and ZoomSound have no entry because the input rules play them directly.
const Sound kSounds[] = {
    {"FireSound", &Gun_Controller::FireSound},
    {"CockSound", &Gun_Controller::CockSound},
    {"MeleeSound", &Gun_Controller::MeleeSound},
    {"PutawaySound", &Gun_Controller::PutawaySound},
    {"RetrieveSound", &Gun_Controller::RetrieveSound},
    {"SwitchSound", &Gun_Controller::SwitchSound},
    {"SlideSound", &Gun_Controller::SlideSound},
    {"RemovingSafetyPin", &Gun_Controller::RemovingSafetyPin},
    {"Throw", &Gun_Controller::Throw},
    {"ReloadPart1Sound", &Gun_Controller::ReloadPart1Sound},
    {"ReloadPart2Sound", &Gun_Controller::ReloadPart2Sound},
    {"ReloadPart3Sound", &Gun_Controller::ReloadPart3Sound},
    {"ReloadPart4Sound", &Gun_Controller::ReloadPart4Sound},
    {"ReloadPart5Sound", &Gun_Controller::ReloadPart5Sound},
    {"ReloadPart6Sound", &Gun_Controller::ReloadPart6Sound},
    {"ReloadPart7Sound", &Gun_Controller::ReloadPart7Sound},
    {"ReloadPart8Sound", &Gun_Controller::ReloadPart8Sound},
    {"BoltPart1Sound", &Gun_Controller::BoltPart1Sound},
    {"BoltPart2Sound", &Gun_Controller::BoltPart2Sound},
    {"FlapPart1Sound", &Gun_Controller::FlapPart1Sound},
    {"FlapPart2Sound", &Gun_Controller::FlapPart2Sound},
};

bool Held(int b) { return Input::GetMouseButton(b); }
bool Pressed(int b) { return Input::GetMouseButtonDown(b); }
bool Released(int b) { return Input::GetMouseButtonUp(b); }

}  // namespace

const std::vector<std::string>& Gun_Controller::AnimatorBools() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> n;
    for (const FlagName& f : kFlags) n.emplace_back(f.name);
    return n;
  }();
  return names;
}

void Gun_Controller::RegisterMethods(MethodTable& t) {
  for (const Sound& sound : kSounds)
    t.AddCall<Gun_Controller>(std::string("Play") + sound.name,
                              [member = sound.source](Gun_Controller& g) { Play(g.*member); });
  // Invoke finds methods by these strings, so a name changed here must change at its callers too.
  t.Add("AddSingleFireEffects", &Gun_Controller::AddSingleFireEffects);
  t.Add("HitTargetWhenZoomed", &Gun_Controller::HitTargetWhenZoomed);
  t.Add("HitATarget", &Gun_Controller::HitATarget);
  t.Add("AutoFireAmmoCounter", &Gun_Controller::AutoFireAmmoCounter);
  t.Add("SingleFireAmmoCounter", &Gun_Controller::SingleFireAmmoCounter);
  t.Add("AddAmmo", &Gun_Controller::AddAmmo);
  t.Add("AddShotgunAmmo", &Gun_Controller::AddShotgunAmmo);
  t.Add("PlayReloadLoop", &Gun_Controller::PlayReloadLoop);
  t.Add("EndReloadToIdle", &Gun_Controller::EndReloadToIdle);
  t.Add("ReloadToIdle", &Gun_Controller::ReloadToIdle);
  t.Add("AltFireToIdle", &Gun_Controller::AltFireToIdle);
  t.Add("AltZoomFireToIdle", &Gun_Controller::AltZoomFireToIdle);
  t.Add("DisableSelectAnim", &Gun_Controller::DisableSelectAnim);
  t.Add("AltToChangeLayerWeight", &Gun_Controller::AltToChangeLayerWeight);
  t.Add("AltFromChangeLayerWeight", &Gun_Controller::AltFromChangeLayerWeight);
  t.Add("ThrowGrenade", &Gun_Controller::ThrowGrenade);
  t.Add("AddProjectile", &Gun_Controller::AddProjectile);
  t.Add("ShowCollimator", &Gun_Controller::ShowCollimator);
  t.Add("HideCollimator", &Gun_Controller::HideCollimator);
  t.Add("PlayFootsteps", &Gun_Controller::PlayFootsteps);
  t.Add("Deactivation", &Gun_Controller::Deactivation);
  t.Add("FlashOff", &Gun_Controller::FlashOff);
  t.Add("ClearAlternate", &Gun_Controller::ClearAlternate);
  t.Add("StopFireSound", &Gun_Controller::StopFireSound);
  t.Add("ShakeOff", &Gun_Controller::ShakeOff);
  t.Add("GrenadeOff", &Gun_Controller::GrenadeOff);
  t.Add("ProjectileOff", &Gun_Controller::ProjectileOff);
}

// ------------------------------------------------------------------ start and frame

void Gun_Controller::Start() {
  GetTransform().Rotate(Vec3::Up() * -180.0f);
  Cursor::SetVisible(false);
  for (const Handle<GameObject>* o : {&Collimator, &ShellEjecting, &Grenade, &Projectile}) SetShown(*o, false);
  for (const Handle<GameObject>* o : {&MuzzleFlash1, &MuzzleFlash2, &heatDistortion}) SetShown(*o, true);
  SetIcons(true);
  mystyle.fontSize = 20;
  mystyle.textColor = Color::White();
  clip = AmmoQuantity;
}

void Gun_Controller::SetIcons(bool firstShown) {
  SetShown(AmmoIcon1, firstShown);
  SetShown(AmmoIcon2, !firstShown);
}

void Gun_Controller::Update() {
  // The rules come before the animator, so a key pressed this frame reaches the animator in the
  // same frame.
  ApplyInputRules();
  ApplyFlagsToAnimator();
  if (rig::GrenadeSlot* slot = GrenadeSlot.Get()) slot->GetGameObject().SetActive(GetGameObject().ActiveInHierarchy());
  if (Camera* cam = weaponCamera.Get()) {
    const float target = static_cast<float>(isZoomed ? zoom : normalFOV);
    // Closes a share of the remaining gap each frame, so the view moves fast at first and settles
    // gently.
    cam->SetFieldOfView(Mathf::Lerp(cam->FieldOfView(), target, Time::DeltaTime() * zoomSmooth));
  }
  const PlayerMovement* walker = Player.Get();
  if (Animator* anim = Anim())
    anim->SetFloat("Speed", walker && (walker->isCrouching || walker->isJumping) ? 0.5f : 1.0f);
}

void Gun_Controller::LateUpdate() {
  if (isUnarmed) return;
  GUI::Label({20.0f, static_cast<float>(Screen::Height()) - 40.0f, 100.0f, 50.0f},
             std::to_string(clip) + "/" + std::to_string(AmmoReserve), mystyle);
}

void Gun_Controller::ApplyFlagsToAnimator() {
  Animator* anim = Anim();
  if (!anim) return;
  // The raw flags go in first; several may be on at once, and the rows below settle which of them
  // win.
  for (const FlagName& f : kFlags) anim->SetBool(f.name, this->*f.flag);
  for (size_t row = 0; row < std::size(kFlags); ++row) {
    // Asks the member, not the animator, so a flag that an earlier row switched off still gets its
    // turn. With Idle and Move both on, Idle's row clears Move, then Move's row sets Move again
    // and clears Idle: the later row wins.
    if (!(this->*kFlags[row].flag)) continue;
    anim->SetBool(kFlags[row].name, true);
    // This changes the animator alone; the members keep their values for the next frame's rules.
    for (const char* off : kOverrides[row]) anim->SetBool(off, false);
    const std::string_view name = kFlags[row].name;
    if (name == "Move") {
      ShowCrosshair(true);
      SetShown(Collimator, false);
    } else if (name == "Select") {
      if (rig::GrenadeSlot* slot = GrenadeSlot.Get()) slot->GetGameObject().SetActive(true);
    } else if (name == "AlternateTo") {
      anim->SetBool("AlternateFrom", true);
    }
  }
}

// ------------------------------------------------------------------ the input rules

void Gun_Controller::ApplyInputRules() {
  // The order matters. With rounds in the magazine and the trigger held while walking,
  // RuleMoveAndReload clears Fire and RuleFire sets it again; RuleZoom then replaces it with the
  // aimed flags if the right button is held too.
  RuleAlternate();
  RuleMoveAndReload();
  RuleFire();
  RuleZoom();
  // 17: melee.
  if (Input::GetKeyDown(KeyCode::LeftAlt)) {
    Idle = false;
    MeleeAttack = true;
    Select = false;
  } else if (Input::GetKeyUp(KeyCode::LeftAlt)) {
    MeleeAttack = false;
    Idle = true;
  }
  // 18: grenade.
  const rig::GrenadeSlot* slot = GrenadeSlot.Get();
  if (Input::GetKeyDown(KeyCode::G) && slot && slot->grenadeQuantity >= 1) {
    Idle = false;
    // The count is not lowered here but in ThrowGrenade, when the clip reaches the throw.
    GrenadeThrow = true;
    Select = false;
  } else if (Input::GetKeyUp(KeyCode::G)) {
    GrenadeThrow = false;
    Idle = true;
  }
  // 19: the HUD's fire button.
  if (UIcontrol::Enableshoot) {
    // Placed after the other rules, so the button overrides what they decided about Fire this
    // frame.
    Fire = true;
    EmptyReload = false;
    Select = false;
  }
}

void Gun_Controller::RuleAlternate() {
  if (!HasAlternateFireMode || !Input::GetKeyDown(KeyCode::X)) return;
  if (!IsShotgun) {
    AltToAndFrom = true;
    // Makes the flag a pulse: ClearAlternate drops it after kAltClear.
    Invoke("ClearAlternate", kAltClear);
    Idle = true;
    Select = false;
    SwitchToAlt1 = !SwitchToAlt1;
    SetIcons(!SwitchToAlt1);
    return;
  }
  // A shotgun changes mode just while none of these actions is under way.
  if (Move || Fire || FastMove || Reload || EmptyReload) return;
  SwitchToAlt2 = !SwitchToAlt2;
  AlternateTo = SwitchToAlt2;
  AlternateFrom = !SwitchToAlt2;
  SetIcons(!SwitchToAlt2);
  Invoke("ClearAlternate", kAltClear);
  Idle = true;
  Select = false;
}

void Gun_Controller::RuleMoveAndReload() {
  // 3: put away.
  if (NumberPressed(0)) {
    Idle = Select = Fire = AltFire = false;
    PutAway = true;
  }
  // 4: walking.
  const bool moving = MovementKeyHeld();
  if (moving) {
    // Runs on each frame a movement key is down, so sprint and fire are dropped here and set again
    // by RuleFire while their input lasts.
    Fire = AltFire = FastMove = Select = false;
    Idle = false;
    Move = true;
  } else if (MovementKeyReleased()) {
    // Needs the last movement key to go: while another is still held, the branch above is taken.
    Fire = AltFire = FastMove = false;
    Idle = true;
    Move = false;
  }
  const PlayerMovement* walker = Player.Get();
  if (walker && walker->isJumping && moving) {
    Fire = AltFire = FastMove = Idle = false;
    Move = true;
  }
  // 5: reload.
  const bool r = Input::GetKeyDown(KeyCode::R);
  if ((r && clip == AmmoQuantity) || AmmoReserve <= 0) {
    // A full magazine refuses the reload. An empty reserve leads here on every frame, without the
    // key, so RuleFire and RuleZoom must clear Idle again for their own actions.
    Reload = EmptyReload = false;
    Idle = true;
  } else if (r && clip > 0) {
    // R on an empty magazine does nothing here; that reload begins with the trigger, in rule 8 or
    // 16.
    Idle = Fire = AltFire = false;
    Reload = true;
  }
}

void Gun_Controller::RuleFire() {
  const bool alternate = SwitchToAlt1 || SwitchToAlt2;
  // 6: trigger let go.
  if (Released(0)) {
    DryFire = Fire = AltFire = false;
    Idle = true;
    Move = false;
    if (Input::GetKey(KeyCode::W)) {
      Move = true;
      Idle = false;
    }
  }
  // 7: firing while walking on.
  if (Held(0) && Input::GetKeyDown(KeyCode::W)) {
    Idle = Move = false;
    (alternate ? AltFire : Fire) = true;
    Select = false;
  }
  // 8: firing, or the reload an empty magazine asks for.
  if (Held(0) && clip <= 0 && AmmoReserve > 0) {
    Invoke("StopFireSound", kFireSoundTail);
    // Dropping isZoomed lets Update bring the view back to normalFOV during the reload.
    isZoomed = Idle = Move = Fire = AltFire = Select = false;
    EmptyReload = true;
  } else if (Held(0) && clip > 0) {
    // The main mode asks for fire as long as the button is held, the alternate mode once per
    // click, and AltFireToIdle ends that shot.
    if (!alternate) {
      Fire = true;
      EmptyReload = Select = false;
    } else if (Pressed(0)) {
      AltFire = true;
      EmptyReload = Select = false;
    }
  }
  // 9: nothing left at all.
  const bool dry = clip <= 0 && AmmoReserve <= 0;
  if (Held(0) && dry) {
    Invoke("StopFireSound", kFireSoundTail);
    Fire = EmptyReload = AltFire = Idle = Move = false;
    DryFire = true;
  } else if (Released(0)) {
    EmptyReload = false;
    Idle = true;
  }
  if (Pressed(0) && dry) {
    // Tested on the press, so holding the trigger clicks once.
    Stop(FireSound);
    Play(DryFireSound);
  }
  // 10: sprint.
  const PlayerMovement* walker = Player.Get();
  const bool grounded = !walker || (!walker->isCrouching && !walker->isJumping);
  if (Input::GetKey(KeyCode::LeftShift) && MovementKeyHeld() && grounded) {
    // Comes after the trigger rules and takes Fire back, so holding the trigger does not fire from
    // the hip during a sprint.
    Idle = Move = Reload = Fire = AltFire = Select = false;
    FastMove = true;
  } else if (Input::GetKeyUp(KeyCode::LeftShift) && MovementKeyHeld()) {
    Move = true;
    Idle = FastMove = false;
  }
}

void Gun_Controller::RuleZoom() {
  const bool alternate = SwitchToAlt1 || SwitchToAlt2;
  // 11: aim.
  if (!(FastMove || MeleeAttack || Reload || EmptyReload)) {
    // The aim changes on the press and the release themselves, and neither counts during a sprint,
    // melee or reload.
    if (Pressed(1)) {
      isZoomed = true;
      Idle = false;
      ZoomIdle = true;
      Select = false;
      ShowCrosshair(false);
      Play(ZoomSound);
    } else if (Released(1)) {
      isZoomed = false;
      Idle = true;
      ZoomIdle = false;
      ShowCrosshair(true);
      Play(ZoomSound);
    }
  }
  const bool both = Held(0) && Held(1);
  // 12: firing aimed.
  if (both && clip > 0) {
    // The same split as in rule 8: the main mode fires while held, the alternate mode once per
    // click.
    if (!alternate) {
      ZoomFire = true;
      AltZoomFire = false;
    } else if (Pressed(0)) {
      AltZoomFire = true;
      ZoomFire = false;
    }
    // Clears the hip-fire flags that RuleFire set earlier in the same frame.
    Fire = AltFire = ZoomIdle = ZoomMove = Idle = Move = Select = false;
    ShowCrosshair(false);
  } else if (Released(0) && Held(1)) {
    ZoomFire = AltZoomFire = false;
    ZoomIdle = true;
    Idle = false;
    ShowCrosshair(false);
  } else if (Held(0) && Released(1)) {
    ZoomFire = AltZoomFire = ZoomIdle = false;
    Idle = true;
    ShowCrosshair(false);
  }
  // 13: aimed with nothing left.
  if (both && clip <= 0 && AmmoReserve <= 0) {
    Invoke("StopFireSound", kFireSoundTail);
    Move = ZoomFire = AltZoomFire = EmptyReload = false;
    ZoomIdle = true;
    if (Pressed(0)) {
      Stop(FireSound);
      Play(DryFireSound);
    }
  }
  // 14: walking aimed.
  if (Held(1) && LetterMoveHeld()) {
    // This drops ZoomFire as well; rule 15 sets it again if the trigger is held.
    Fire = AltFire = ZoomFire = AltZoomFire = ZoomIdle = Idle = Move = Reload = EmptyReload = false;
    ZoomMove = true;
    ShowCrosshair(false);
  } else if (Held(1) && LetterMoveReleased()) {
    ZoomFire = AltZoomFire = ZoomMove = Idle = Move = false;
    ZoomIdle = true;
    ShowCrosshair(false);
  } else if (Released(1) && LetterMoveHeld()) {
    ZoomFire = AltZoomFire = ZoomIdle = ZoomMove = Idle = false;
    Move = true;
    ShowCrosshair(false);
  }
  // 15: firing aimed while walking.
  if (both && LetterMoveHeld()) {
    ZoomMove = false;
    ZoomFire = true;
    // Both aimed fire flags are on now. AltZoomFire has the later override row, which clears
    // ZoomFire in the animator, so the alternate one wins.
    if (alternate) AltZoomFire = true;
    ZoomIdle = Idle = Move = false;
    ShowCrosshair(false);
  }
  // 16: aimed with an empty magazine.
  if (both && clip <= 0 && AmmoReserve > 0) {
    Invoke("StopFireSound", kFireSoundTail);
    // Comes last because rule 15 does not look at the magazine and may have just set ZoomFire with
    // no rounds left.
    ZoomFire = AltZoomFire = Idle = Move = false;
    EmptyReload = true;
  }
}

// ------------------------------------------------------------------ animation events

void Gun_Controller::AddSingleFireEffects() {
  if (clip <= 0) return;  // the fire clip looped once more past the last round
  for (const Handle<GameObject>* o : {&MuzzleFlash1, &MuzzleFlash2, &heatDistortion, &MuzzleFlashLight, &ShellEjecting})
    SetShown(*o, true);
  // The ray is cast when the flash ends: FlashOff calls HitATarget.
  Invoke("FlashOff", kFlashTime);
}

void Gun_Controller::FlashOff() {
  for (const Handle<GameObject>* o : {&MuzzleFlash1, &MuzzleFlash2, &heatDistortion, &MuzzleFlashLight, &ShellEjecting})
    SetShown(*o, false);
  if (ParticleSystem* smoke = Smoke.Get()) smoke->Emit(1);
  HitATarget();
}

void Gun_Controller::HitTargetWhenZoomed() {
  if (clip <= 0) return;  // the fire clip looped once more past the last round
  // The aimed shot shakes the camera where the hip shot flashes; ShakeOff casts its ray after the
  // same kFlashTime.
  if (CameraController* cam = mainCamera.Get()) cam->canShake = true;
  Invoke("ShakeOff", kFlashTime);
}

void Gun_Controller::ShakeOff() {
  if (CameraController* cam = mainCamera.Get()) cam->canShake = false;
  HitATarget();
}

void Gun_Controller::HitATarget() {
  const Camera* cam = Camera::Main();
  // The rig's own camera comes before the main one, so the ray follows the view the rig steers.
  if (const CameraController* controller = mainCamera.Get(); controller && controller->mainCamera)
    cam = controller->mainCamera.Get();
  if (!cam) return;
  const Transform& eye = cam->GetTransform();
  // Counted before the ray, so a miss is a shot too.
  RunStats::Add("shots", 1);
  RaycastHit hit;
  if (!Physics::Raycast(eye.Position(), eye.Forward(), hit, range)) return;
  GameObject* target = hit.GetTransform() ? &hit.GetTransform()->GetGameObject() : nullptr;
  if (target)
    if (DestructibleObject* prop = target->GetComponent<DestructibleObject>()) prop->TakeDamage(damage);
  // The normal points out of the surface, so its negative pushes the body inward, whatever the
  // angle of the shot.
  if (Rigidbody* body = hit.rigidbody.Get()) body->AddForce(-hit.normal * impactForce);
  // The mark's forward axis looks out of the surface, and it is removed after kImpactLife so that
  // marks do not pile up.
  if (Impact.IsSet())
    if (GameObject* mark = Impact.Instantiate(hit.point, Quat::LookRotation(hit.normal))) engine::Destroy(mark, kImpactLife);
}

void Gun_Controller::AutoFireAmmoCounter() {
  if (!Held(0) || clip <= 0) return;
  // Several events make up one round: with CounterSpeed at 3, the first two calls count down to 1,
  // and the third spends the round and restarts the count.
  if (--CounterSpeed > 0) return;
  --clip;
  CounterSpeed = kRoundsPerAutoCount;
}

void Gun_Controller::SingleFireAmmoCounter() {
  if (Held(0) && clip > 0) --clip;
}

void Gun_Controller::AddAmmo() {
  // Take a magazine of 30 with 10 left. A reserve of 50 gives 30 loaded and 50 - 20 = 30 in
  // reserve; a reserve of 15 cannot fill the gap, so it goes in whole and leaves 25 and 0.
  RunStats::Add("reloads", 1);
  // The refill counts from the magazine and reserve as they are now, when the reload begins.
  if (AmmoQuantity < clip + AmmoReserve)
    StartCoroutine(RefillAfter(kReloadLag, AmmoQuantity, AmmoReserve - (AmmoQuantity - clip)));
  else
    StartCoroutine(RefillAfter(kReloadLag, clip + AmmoReserve, 0));
}

Routine Gun_Controller::RefillAfter(float seconds, int newClip, int newReserve) {
  co_await WaitForSeconds(seconds);
  // These are finished totals, not amounts to add, so they replace whatever the two fields hold
  // when the wait ends.
  clip = newClip;
  AmmoReserve = newReserve;
}

void Gun_Controller::AddShotgunAmmo() {
  // One shell from the reserve, never from an empty one and never past a full magazine.
  const bool canLoad = AmmoReserve > 0 && clip < AmmoQuantity;
  // Kept because a reserve of 1 before loading means the last shell has just gone in.
  const int reserveBefore = AmmoReserve;
  if (canLoad) {
    ++clip;
    --AmmoReserve;
  }
  // The loop ends on the event that fills the magazine or uses the last shell. With room for 8, 6
  // loaded and 5 in reserve, the first event gives 7 and 4 and goes on; the second gives 8 and 3
  // and ends it.
  if (!canLoad || reserveBefore == 1 || clip >= AmmoQuantity) {
    RunStats::Add("reloads", 1);
    ReloadLoop = false;
    EndReload = true;
  }
}

void Gun_Controller::PlayReloadLoop() {
  Reload = false;
  // The middle of three steps: Reload opens, ReloadLoop repeats until AddShotgunAmmo sets
  // EndReload, and EndReloadToIdle closes.
  ReloadLoop = true;
}

void Gun_Controller::EndReloadToIdle() {
  EndReload = false;
  Idle = true;
}
void Gun_Controller::ReloadToIdle() {
  Reload = EmptyReload = false;
  Idle = true;
}
void Gun_Controller::AltFireToIdle() {
  AltFire = false;
  Idle = true;
}
void Gun_Controller::AltZoomFireToIdle() {
  AltZoomFire = false;
  // Returns to the aimed pose, since this shot was fired while aiming.
  ZoomIdle = true;
}

void Gun_Controller::DisableSelectAnim() {
  Select = false;
  PutAway = false;
  Idle = true;
  ShowCrosshair(true);
}

void Gun_Controller::AltToChangeLayerWeight() {
  // Layers count from 0, so layer 1 exists just when the count is above 1. Full weight brings it
  // in for the alternate mode.
  if (Animator* anim = Anim(); anim && anim->LayerCount() > 1) anim->SetLayerWeight(1, 1.0f);
  AlternateTo = false;
  Idle = true;
}

void Gun_Controller::AltFromChangeLayerWeight() {
  if (Animator* anim = Anim(); anim && anim->LayerCount() > 1) anim->SetLayerWeight(1, 0.0f);
  // ClearAlternate leaves AlternateFrom alone, so this event has to clear it.
  AlternateFrom = false;
  Idle = true;
}

void Gun_Controller::ThrowGrenade() {
  SetShown(Grenade, true);
  // A missing slot does not stop the throw, and the count is not lowered below zero.
  if (rig::GrenadeSlot* slot = GrenadeSlot.Get(); slot && slot->grenadeQuantity > 0) --slot->grenadeQuantity;
  RunStats::Add("grenades", 1);
  Invoke("GrenadeOff", kThrowFlash);
}

void Gun_Controller::GrenadeOff() { SetShown(Grenade, false); }

void Gun_Controller::AddProjectile() {
  SetShown(Projectile, true);
  Invoke("ProjectileOff", kThrowFlash);
}

void Gun_Controller::ProjectileOff() { SetShown(Projectile, false); }
void Gun_Controller::ShowCollimator() { SetShown(Collimator, true); }
void Gun_Controller::HideCollimator() { SetShown(Collimator, false); }

void Gun_Controller::PlayFootsteps() {
  if (PlayerMovement* walker = Player.Get()) walker->Footsteps();
}

void Gun_Controller::ClearAlternate() {
  AltToAndFrom = false;
  AlternateTo = false;
}

void Gun_Controller::StopFireSound() { Stop(FireSound); }

void Gun_Controller::Deactivation() {
  SetIcons(true);
  SetShown(Collimator, false);
  // Clears through the table, so a flag added to kFlags is reset here too. clip and AmmoReserve
  // are left as they are.
  for (const FlagName& f : kFlags) this->*f.flag = false;
  isZoomed = SwitchToAlt1 = SwitchToAlt2 = false;
  ShowCrosshair(false);
  GetGameObject().SetActive(false);
  // Update keeps the slot in step with the gun but does not run while the gun is off, so the slot
  // is hidden here directly.
  if (rig::GrenadeSlot* slot = GrenadeSlot.Get()) slot->GetGameObject().SetActive(false);
}

}  // namespace rig
