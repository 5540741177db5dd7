#include "combat/genericshooter_assault.h"

#include "combat/matchlink.h"
#include "combat/playercontroller.h"
#include "combat/projectile.h"
#include "combat/tutorialhints.h"
#include "combat/uicontrol.h"
#include "menus/upgradepage.h"
#include "platform/animation/animator.h"
#include "platform/prefs/playerprefs.h"

using namespace engine;

namespace {
constexpr float kAnimExitDelay = 0.1f;
constexpr float kMagazineHidden = 1.5f;
constexpr float kMagazineInToReady = 1.0f;
constexpr float kKickback = 0.15f;
constexpr float kCheckZoomDelay = 0.06f;
constexpr float kDisableShakeDelay = 3.0f;
}  // namespace

void GenericShooter_Assault::Awake() { myScript = this; }

void GenericShooter_Assault::Start() { Invoke("disableShake", kDisableShakeDelay); }

void GenericShooter_Assault::SetAnimCount(int value) {
  animCount_ = value;
  if (Animator* animator = GetComponent<Animator>()) animator->SetInteger("AnimCount", value);
}

void GenericShooter_Assault::StartedFresh() {
  Is_ReadyToFire = true;
  if (!IsLauncher) return;
  // The launcher always starts from the saved stock, loaded on its first frame; a
  // reload it was in the middle of is part of that load.
  ammo = PlayerPrefs::GetInt(Upgradepage::Launchersavailable);
  currentammo = 0;
  isreloading = false;
  canaim = true;
  ForgetInterruptedReload();
}

void GenericShooter_Assault::OnDisable() {
  Viewmodelshooter::OnDisable();
  // The flag tells the player about the gun in hand; a gun put away is not reloading it.
  playercontroller::IsReloading = false;
}

void GenericShooter_Assault::Checkweaponrootanimtype() {
  SetRootAnimType();
  if (UIcontrol::Enablezoom && !IsLauncher) Invoke("CheckZoom", kCheckZoomDelay);
}

void GenericShooter_Assault::CheckZoom() {
  ShowScope(false);
  Debug::Log("exists...");
}

void GenericShooter_Assault::Shoot() {
  if (animCount_ != 0 || !Is_ReadyToFire) return;
  Projectile* barrel = IsLauncher ? _Launcherprojectileref.Get() : nullptr;
  // With every rocket of the pool still in flight the launcher fires nothing and spends nothing.
  if (IsLauncher && (!barrel || !barrel->FireNow())) return;
  Is_ReadyToFire = false;
  Is_ReadyShoot = false;
  Invoke("OnShoot", DelayForShoot);
  // Online the body shows the shot, told before the hits it makes.
  if (MatchLink* match = MatchLink::Current()) match->BodyShoot();
  FireRays();
  SetAnimCount(1);
  if (IsLauncher) {
    if (playercontroller* p = playerscript.Get())
      if (Animator* hands = p->Cameranim.Get()) hands->SetBool("Kickback", true);
    Invoke("Stopkickback", kKickback);
    const int stock = PlayerPrefs::GetInt(Upgradepage::Launchersavailable);
    if (stock > 0) PlayerPrefs::SetInt(Upgradepage::Launchersavailable, stock - 1);
    --currentammo;
  } else {
    --currentammo;
    Invoke("Ejectshell", shellejectdelay);
  }
  if (currentammo > 0) {
    // One return to rest per shot: a stale one would let the next shot come early.
    CancelInvoke("AnimExit");
    Invoke("AnimExit", kAnimExitDelay);
    Invoke("MakeReady", Shootdelay);
  } else {
    Is_Fire = false;
  }
}

void GenericShooter_Assault::disableShake() {
  // A shot or reload under way returns to rest by its own schedule.
  if (IsInvoking("AnimExit") || IsInvoking("ReloadClip")) return;
  SetAnimCount(0);
}

void GenericShooter_Assault::Stopkickback() {
  if (playercontroller* p = playerscript.Get())
    if (Animator* hands = p->Cameranim.Get()) hands->SetBool("Kickback", false);
}

void GenericShooter_Assault::Reload(bool restart) {
  if (isreloading && !restart) return;
  if (!restart) audioTime = 0.0f;
  // A replay takes over the schedule of the reload it replays.
  CancelInvoke("ReloadClip");
  CancelInvoke("AnimExit");
  CancelInvoke("MakeReady");
  StopCoroutine(reloadRoutine_);
  StopCoroutine(magazineRoutine_);
  reloadStartedAt_ = Time::GameTimeAsDouble();
  reloadStartAudio_ = audioTime;
  isreloading = true;
  canaim = false;
  playercontroller::IsReloading = true;
  reloadRoutine_ = StartCoroutine(Reloading(reloadtimevalue));
  magazineRoutine_ = StartCoroutine(HideMagazineFor(kMagazineHidden));
  PlayReloadSound();
  SetAnimCount(2);
  if (MatchLink* match = MatchLink::Current()) match->BodyReload();
  Invoke("ReloadClip", reloadcliptimeval);
  // A replayed reload has already moved its rounds.
  if (!restart) currentammo = TakeLoad();
  TutorialHints::Reloaded();
}

Routine GenericShooter_Assault::Reloading(float seconds) {
  co_await WaitForSeconds(seconds);
  isreloading = false;
  canaim = true;
  playercontroller::IsReloading = false;
}

void GenericShooter_Assault::ReloadClip() {
  SetAnimCount(3);
  Invoke("AnimExit", kMagazineInToReady);
  Invoke("MakeReady", kMagazineInToReady);
}

void GenericShooter_Assault::ApplyAimView(bool gunHidden) {
  ShowRenderers(GunMesh, !gunHidden);
  if (IsLauncher || IsMachinegun) {
    ShowRenderers({Hands}, !gunHidden);
    if (isreloading) ShowScope(false);
    return;
  }
  if (!gunHidden && !UIcontrol::Enablezoom) ShowScope(false);
  else if (gunHidden && UIcontrol::Enablezoom) ShowScope(true);
}
