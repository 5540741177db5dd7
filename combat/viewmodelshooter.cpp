/*
 * Runs a first-person gun: its start, aiming, reload timing, firing decision and shell ejection.
 * Enabling the gun calls StartGun, which either readies it or continues a reload that OnDisable
 * had cut short. Update then moves the model, picks the fields of view, reloads an empty magazine
 * and calls Shoot when a control asks for it and a round is loaded. The fire and aim flags come
 * from the static state of UIcontrol.
 */
#include "combat/viewmodelshooter.h"

#include <algorithm>

#include "combat/cameracontrollesassaults.h"
#include "combat/playercontroller.h"
#include "combat/pooledobjects.h"
#include "combat/raycastfire.h"
#include "combat/uicontrol.h"
#include "combat/weaponsway.h"
#include "platform/animation/animator.h"
#include "platform/input/input.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/meshrenderer.h"
#include "platform/render/skinnedmeshrenderer.h"

using namespace engine;

namespace {

const Vector3 kShellForce{20.0f, 80.0f, 0.0f};
const Vector3 kShellTorque{35.0f, 45.0f, 0.0f};

}  // namespace

// ---------------------------------------------------------------- start and stop

void Viewmodelshooter::OnEnable() { StartGun(); }

void Viewmodelshooter::StartGun() {
  ResetAnimation();
  for (const Handle<AudioSource>& source : {myAudioSource, fireAudioSource})
    if (AudioSource* s = source.Get()) s->Stop();
  retract = false;
  SetRootAnimType();
  // The ray component sits on the camera, not on the gun, so each starting gun writes its own
  // projectile count into it.
  if (GameObject* camera = rayfirer.Get())
    if (raycastfire* hitscan = camera->GetComponent<raycastfire>()) hitscan->projectilecount = projectilecount;

  SetShown(muzzle, false);
  // The parents are searched first, then the global player serves as fallback. A handle that is
  // already set is kept, so later starts skip the search.
  if (!playerscript) playerscript = GetGameObject().GetComponentInParent<playercontroller>(true);
  if (!playerscript) playerscript = playercontroller::Obj;
  if (!swayer) swayer = GetGameObject().GetComponentInParent<weaponSway>(true);
  StartedFresh();

  // A continued reload returns before canfire is set at the end, so the gun does not become ready
  // halfway through loading.
  if (TakeInterruptedReload()) {
    Reload(true);
    return;
  }
  ShowMagazine(true);
  if (AudioSource* source = myAudioSource.Get(); source && readySound) {
    source->SetClip(readySound);
    source->Play();
  }
  PlayReady();
  canfire = true;
}

void Viewmodelshooter::OnDisable() {
  pendingAimView_.reset();
  if (!isreloading) return;
  // The reload's clock stops with the gun; the start replays the rest of it.
  reloadInterrupted_ = true;
  const float elapsed = static_cast<float>(Time::GameTimeAsDouble() - reloadStartedAt_);
  const float length = ReloadClipLength();
  // The position is a fraction of the clip: a reload begun at 0.2 and stopped after 1 second of a
  // 4 second clip resumes at 0.45. A clip of no length gives 0 instead of a division by zero.
  frame = length > 0.0f ? std::min(1.0f, reloadStartFrame_ + elapsed / length) : 0.0f;
  const float soundLength = reloadSound ? reloadSound->length : 0.0f;
  audioTime = std::min(soundLength, reloadStartAudio_ + elapsed);
}

// Reading the flag clears it, so one interruption is continued once. If the reload is no longer
// marked as running, there is nothing to continue.
bool Viewmodelshooter::TakeInterruptedReload() {
  const bool interrupted = reloadInterrupted_ && isreloading;
  reloadInterrupted_ = false;
  return interrupted;
}

// ---------------------------------------------------------------- each frame

void Viewmodelshooter::Update() {
  if (Ignorenow || Weapondeselected) return;
  // A dead player does not fire, aim or reload while the resume offer waits.
  if (const playercontroller* owner = playerscript.Get(); owner && owner->Down()) return;
  const float dt = Time::DeltaTime();
  // Runs before the targets are chosen below, so a change of aim reaches the cameras one frame
  // later.
  EaseFieldsOfView(dt);

  Transform& model = GetTransform();
  weaponSway* sway = swayer.Get();
  // Retracting comes before aiming and blocks firing. Only a new StartGun, as from doNormal,
  // clears it here.
  if (retract) {
    canfire = false;
    model.SetLocalPosition(Vec3::MoveTowards(model.LocalPosition(), retractPos, kRetractSpeed * dt));
    nextField = normalFOV;
    weaponnextfield = weaponnormalFOV;
  } else if (Aiming()) {
    if (sway) sway->doaim = true;
    model.SetLocalPosition(Vec3::MoveTowards(model.LocalPosition(), aimposition, AimSpeed() * dt));
    nextField = aimFOV;
    weaponnextfield = weaponaimFOV;
    ScheduleAimView(true);
  } else {
    if (sway) sway->doaim = false;
    model.SetLocalPosition(Vec3::MoveTowards(model.LocalPosition(), normalposition, speed * dt));
    nextField = normalFOV;
    weaponnextfield = weaponnormalFOV;
    ScheduleAimView(false);
  }
  RunDueAimViews();

  // This is tested every frame, so Reload(false) is called again for as long as the magazine is
  // empty and the reserve is not.
  if (currentammo <= 0) {
    if (ammo > 0) {
      Reload(false);
    } else {
      canfire = false;
      if (Input::GetButtonDown("Fire1"))
        if (AudioSource* source = myAudioSource.Get(); source && emptySound) source->PlayOneShot(emptySound);
    }
  }

  const bool held = Input::GetKey(KeyCode::F) || UIcontrol::Enableshoot;
  // No round, no shot: a bound control cannot fire past an empty magazine.
  if (currentammo > 0 && ((held && canfire && !isreloading) || (Is_Fire && Is_ReadyShoot))) Shoot();
}

bool Viewmodelshooter::Aiming() const { return (Input::GetKey(KeyCode::Z) || UIcontrol::Enablezoom) && canaim; }

void Viewmodelshooter::EaseFieldsOfView(float dt) {
  if (Camera* cam = Cam.Get()) {
    // Each frame closes a share of the remaining gap: from 60 towards 40 with a share of 0.1 the
    // view goes to 58, then to 56.2.
    cam->SetFieldOfView(Mathf::Lerp(cam->FieldOfView(), nextField, kFieldOfViewRate * dt));
    CameraControllesAssaults::_targetFieldOfView = cam->FieldOfView();
  }
  if (Camera* cam = weaponcamera.Get())
    cam->SetFieldOfView(Mathf::Lerp(cam->FieldOfView(), weaponnextfield, WeaponFieldRate() * dt));
}

void Viewmodelshooter::ScheduleAimView(bool gunHidden) {
  // Update asks every frame, so an equal request must not move the due time, or it would never be
  // reached. An opposite request replaces the waiting one and starts the delay anew, so a brief
  // tap on aim does not switch the view. After a view is applied the next frame schedules it
  // again, so ApplyAimView is called repeatedly with the same value.
  if (pendingAimView_ && pendingAimView_->gunHidden == gunHidden) return;
  pendingAimView_ = AimView{Time::GameTimeAsDouble() + kAimViewDelay, gunHidden};
}

void Viewmodelshooter::RunDueAimViews() {
  // Floats summed in doubles: a due time this close counts as reached.
  const double now = Time::GameTimeAsDouble() + 1e-5;
  if (!pendingAimView_ || pendingAimView_->due > now) return;
  const bool hidden = pendingAimView_->gunHidden;
  pendingAimView_.reset();
  ApplyAimView(hidden);
}

// ---------------------------------------------------------------- shared steps

void Viewmodelshooter::FireRays() {
  SetShown(muzzle, true);
  if (GameObject* camera = rayfirer.Get())
    camera->SendMessage("fire", {}, SendMessageOptions::DontRequireReceiver);
  if (AudioSource* source = fireAudioSource.Get(); source && fireSound) {
    // Picks a pitch between 0.98 and 1.08, so that repeated shots do not sound identical.
    source->SetPitch(0.98f + 0.1f * Random::Value());
    source->SetClip(fireSound);
    source->Play();
  }
}

int Viewmodelshooter::TakeLoad() {
  // With 30 rounds wanted and 12 in reserve, 12 move and the reserve drops to 0. The lower bound
  // keeps a negative request from adding rounds to the reserve.
  const int moved = std::max(0, std::min(ammoToReload, ammo));
  ammoToReload = moved;
  ammo -= moved;
  return moved;
}

void Viewmodelshooter::PlayReloadSound() {
  AudioSource* source = myAudioSource.Get();
  if (!source || !reloadSound) return;
  source->SetClip(reloadSound);
  source->Play();
  // Skips the part already heard before an interruption, using the seconds saved in OnDisable.
  source->SetTime(audioTime);
}

void Viewmodelshooter::ShowMagazine(bool shown) { SetShown(clipShell, shown); }

Routine Viewmodelshooter::HideMagazineFor(float seconds) {
  ShowMagazine(false);
  co_await WaitForSeconds(seconds);
  ShowMagazine(true);
}

void Viewmodelshooter::ShowScope(bool shown) const {
  if (const UIcontrol* hud = UIcontrol::Obj.Get())
    if (Image* scope = hud->Sniperscope.Get()) scope->GetGameObject().SetActive(shown);
}

// Switches only the renderers, so the objects stay active and their other components keep running.
void Viewmodelshooter::ShowRenderers(const std::vector<Handle<GameObject>>& objects, bool shown) {
  for (const Handle<GameObject>& h : objects) {
    GameObject* o = h.Get();
    if (!o) continue;
    for (MeshRenderer* r : o->GetComponents<MeshRenderer>()) r->SetEnabled(shown);
    for (SkinnedMeshRenderer* r : o->GetComponents<SkinnedMeshRenderer>()) r->SetEnabled(shown);
  }
}

void Viewmodelshooter::Ejectshell() {
  const GameObject* at = shellPos.Get();
  if (!at || !shell.IsSet()) return;
  const Vector3 position = at->GetTransform().Position();
  const Quaternion rotation = at->GetTransform().Rotation();
  const Template& made = shell;
  GameObject* s = Pooledobjects::Take(Bulletshells, kShells,
                                      [&] { return Templates::Instantiate(made.name, position, rotation); });
  if (!s) return;  // all ten still flying
  // A shell from the pool still lies where it last landed and keeps its old motion. It is moved
  // back to the ejection point and stopped before the new push, or the speeds would add up.
  s->GetTransform().SetPositionAndRotation(position, rotation);
  if (Rigidbody* body = s->GetComponent<Rigidbody>()) {
    body->SetVelocity(Vec3::Zero());
    body->SetAngularVelocity(Vec3::Zero());
    body->AddRelativeForce(kShellForce);
    body->AddRelativeTorque(kShellTorque);
  }
}

// ---------------------------------------------------------------- controls

void Viewmodelshooter::Muteallsounds(bool mute) {
  for (const Handle<AudioSource>& source : {myAudioSource, fireAudioSource})
    if (AudioSource* s = source.Get()) s->SetMute(mute);
}

void Viewmodelshooter::Checkweaponrootanimtype() { SetRootAnimType(); }

void Viewmodelshooter::SetRootAnimType() const {
  if (GameObject* root = weaponRoot.Get())
    if (Animator* animator = root->GetComponent<Animator>()) animator->SetBool("twohanded", twohanded);
}

// The state of the gun at the moment of the press decides: a press during a reload is dropped, not
// saved for later.
void Viewmodelshooter::CheckFire(bool Is_FireInput) { Is_Fire = Is_FireInput && canfire && !isreloading; }

void Viewmodelshooter::doRetract() { retract = true; }

// Goes through the full start, so the ready sound and animation play again and an interrupted
// reload continues.
void Viewmodelshooter::doNormal() {
  retract = false;
  StartGun();
}
