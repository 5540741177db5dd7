#pragma once
// One gun of the desktop rig: keys and mouse set its state flags by ordered rules, the
// flags drive its animator, and the animator's clips call back by name to fire, count
// rounds, reload and throw. The rig's only link with the touch game is the HUD's fire
// button flag, which fires this gun too.
#include <string>
#include <vector>

#include "platform/animation/animator.h"
#include "platform/audio/audiosource.h"
#include "platform/core/core.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/particlesystem.h"
#include "platform/ui/immediategui.h"

namespace rig {

class CameraController;
class GrenadeSlot;
class PlayerMovement;

class Gun_Controller : public engine::Behaviour {
 public:
  static constexpr float kFlashTime = 0.05f, kAltClear = 0.2f, kFireSoundTail = 1.0f, kReloadLag = 1.0f;
  static constexpr float kImpactLife = 2.0f, kThrowFlash = 0.01f;
  static constexpr int kRoundsPerAutoCount = 2;

  // ---- state flags, mirrored into the animator's bools of the same names ----
  bool Idle = false, Move = false, Reload = false, Fire = false, EmptyReload = false, FastMove = false;
  bool ZoomIdle = false, ZoomMove = false, ZoomFire = false, MeleeAttack = false, Select = false, PutAway = false;
  bool DryFire = false, AltToAndFrom = false, AltFire = false, AltZoomFire = false, ReloadLoop = false;
  bool EndReload = false, AlternateTo = false, AlternateFrom = false, GrenadeThrow = false;
  bool isZoomed = false, SwitchToAlt1 = false, SwitchToAlt2 = false;

  // ---- ammunition ----
  int clip = 0, AmmoQuantity = 30, AmmoReserve = 90, CounterSpeed = kRoundsPerAutoCount;
  // ---- hit ----
  float damage = 10.0f, range = 100.0f, impactForce = 25.0f;
  engine::Template Impact;
  // ---- view ----
  int zoom = 40, normalFOV = 60;
  float zoomSmooth = 8.0f;
  engine::Handle<engine::Camera> weaponCamera;
  engine::Handle<CameraController> mainCamera;
  engine::Handle<PlayerMovement> Player;
  // ---- kind ----
  bool HasAlternateFireMode = false, IsShotgun = false, isUnarmed = false;
  // ---- objects ----
  engine::Handle<engine::GameObject> MuzzleFlash1, MuzzleFlash2, heatDistortion, MuzzleFlashLight, ShellEjecting;
  engine::Handle<engine::ParticleSystem> Smoke;
  engine::Handle<engine::GameObject> Crosshair, Collimator, Grenade, Projectile, AmmoIcon1, AmmoIcon2;
  engine::Handle<rig::GrenadeSlot> GrenadeSlot;
  engine::GUIStyle mystyle;
  // ---- sounds ----
  engine::Handle<engine::AudioSource> FireSound, DryFireSound, CockSound, RetrieveSound, PutawaySound, ZoomSound,
      MeleeSound, SwitchSound, BoltPart1Sound, BoltPart2Sound, FlapPart1Sound, FlapPart2Sound, SlideSound,
      RemovingSafetyPin, Throw;
  engine::Handle<engine::AudioSource> ReloadPart1Sound, ReloadPart2Sound, ReloadPart3Sound, ReloadPart4Sound,
      ReloadPart5Sound, ReloadPart6Sound, ReloadPart7Sound, ReloadPart8Sound;

  // Every bool the gun writes into its animator, in the order of the override table.
  static const std::vector<std::string>& AnimatorBools();

  static void RegisterMethods(engine::MethodTable& t);

  void Start() override;
  void Update() override;
  void LateUpdate() override;  // the ammunition label

  // ---- animation events ----
  void AddSingleFireEffects();
  void HitTargetWhenZoomed();
  void HitATarget();
  void AutoFireAmmoCounter();
  void SingleFireAmmoCounter();
  void AddAmmo();
  void AddShotgunAmmo();
  void PlayReloadLoop();
  void EndReloadToIdle();
  void ReloadToIdle();
  void AltFireToIdle();
  void AltZoomFireToIdle();
  void DisableSelectAnim();
  void AltToChangeLayerWeight();
  void AltFromChangeLayerWeight();
  void ThrowGrenade();
  void AddProjectile();
  void ShowCollimator();
  void HideCollimator();
  void PlayFootsteps();
  void Deactivation();

  // The input rules of one frame, then the flags into the animator (tests call them apart).
  void ApplyInputRules();
  void ApplyFlagsToAnimator();

 private:
  engine::Animator* Anim() { return GetComponent<engine::Animator>(); }
  void ShowCrosshair(bool on) { engine::SetShown(Crosshair, on); }
  void SetIcons(bool firstShown);
  void FlashOff();
  void ClearAlternate();
  void StopFireSound();
  void ShakeOff();
  void GrenadeOff();
  void ProjectileOff();
  engine::Routine RefillAfter(float seconds, int newClip, int newReserve);
  void RuleAlternate();
  void RuleMoveAndReload();
  void RuleFire();
  void RuleZoom();
};

}  // namespace rig
