/*
 * Times shots and reloads around the clip player. Shoot plays the fire clip and takes one round;
 * Reload starts one coroutine for the whole reload and another for the hidden magazine. The
 * members frame and audioTime hold how far a reload had come: Reload(false) clears them and loads
 * rounds, Reload(true) goes on from them.
 */
#include "combat/genericshooter.h"

#include "combat/matchlink.h"
#include "combat/tutorialhints.h"
#include "combat/uicontrol.h"

using namespace engine;

void genericShooter::Awake() { myScript = this; }

void genericShooter::ResetAnimation() {
  if (Animation* clips = Clips()) clips->Stop();
}

void genericShooter::PlayReady() {
  if (Animation* clips = Clips()) clips->Play(readyAnim);
}

float genericShooter::ReloadClipLength() const {
  const Animation* clips = Clips();
  const AnimationState* state = clips ? clips->GetState(reloadAnim) : nullptr;
  // Without a reload clip the length is 0, so Reload waits zero seconds and hides no magazine.
  return state ? state->Length() : 0.0f;
}

void genericShooter::Shoot() {
  Debug::Log("#####  Shootttttt");
  Animation* clips = Clips();
  if (clips && clips->IsPlaying()) return;
  Is_ReadyShoot = false;
  Invoke("OnShoot", DelayForShoot);
  // Online the body shows the shot, told before the hits it makes.
  if (MatchLink* match = MatchLink::Current()) match->BodyShoot();
  FireRays();
  if (clips && clips->Play(fireAnim))
    if (AnimationState* state = clips->GetState(fireAnim)) state->SetSpeed(fireAnimSpeed);
  --currentammo;
  Invoke("Ejectshell", shellejectdelay);
  if (currentammo <= 0) {
    Is_Fire = false;
    Reload(false);
  }
}

void genericShooter::Reload(bool restart) {
  Debug::Log("#####AAC  Reload");
  Animation* clips = Clips();
  if ((clips && clips->IsPlaying()) || !canreload) return;
  if (!restart) {
    frame = 0.0f;
    audioTime = 0.0f;
  }
  const float length = ReloadClipLength();
  // frame is a fraction of the clip. With a 2 s clip and frame 0.25, 0.5 s is done, 1.5 s remains
  // and the magazine stays hidden for another 0.5 s; from the halfway point on it is not hidden at
  // all.
  const float done = length * frame;
  // Both older routines must stop first, or a leftover wait would clear isreloading in the middle
  // of this reload.
  StopCoroutine(reloadRoutine_);
  StopCoroutine(magazineRoutine_);
  reloadStartedAt_ = Time::GameTimeAsDouble();
  reloadStartFrame_ = frame;
  reloadStartAudio_ = audioTime;
  isreloading = true;
  canaim = false;
  reloadRoutine_ = StartCoroutine(Reloading(length - done));
  if (const float hidden = length * 0.5f - done; hidden > 0.0f)
    magazineRoutine_ = StartCoroutine(HideMagazineFor(hidden));
  PlayReloadSound();
  if (clips && clips->Play(reloadAnim))
    if (AnimationState* state = clips->GetState(reloadAnim)) state->SetTime(done);
  // A replayed reload has already moved its rounds.
  if (!restart) currentammo += TakeLoad();
  ShowScope(false);
  TutorialHints::Reloaded();
}

Routine genericShooter::Reloading(float seconds) {
  // If the routine is stopped during this wait, the two flags below stay as Reload set them.
  co_await WaitForSeconds(seconds);
  isreloading = false;
  canaim = true;
}

void genericShooter::ApplyAimView(bool gunHidden) {
  // One flag drives both sides: the scope shows exactly when the gun and hands do not.
  ShowRenderers(GunMesh, !gunHidden);
  ShowRenderers({Hands}, !gunHidden);
  ShowScope(gunHidden);
}
