#pragma once
// What the two view-model gun kinds share: the first-person gun of one gun slot with its
// hands, magazine and reserve, aim pose and zoom, muzzle flash, shells and sounds. Each
// frame it eases the two cameras' fields of view toward rest or aim, moves the gun to
// its rest, aim or lowered pose, reloads an empty magazine from the reserve and turns
// the fire controls into shots of the camera's hitscan. How a shot and a reload play
// out (clip player or animator) belongs to each kind.
#include <optional>
#include <vector>

#include "combat/gunshooter.h"
#include "platform/audio/audioclip.h"
#include "platform/audio/audiosource.h"
#include "platform/core/core.h"
#include "platform/render/camera.h"

class playercontroller;
class weaponSway;

class Viewmodelshooter : public engine::Behaviour, public Gunshooter {
 public:
  static constexpr float kFieldOfViewRate = 5.0f;  // share of the gap closed per second
  static constexpr float kRetractSpeed = 5.0f;     // units per second
  static constexpr float kAimViewDelay = 0.05f;
  static constexpr int kShells = 10;

  // ---- poses and fields of view ----
  engine::Vector3 normalposition{0.0f}, aimposition{0.0f}, retractPos{0.0f, -0.5f, 0.0f};
  float speed = 1.0f;  // units per second toward the rest or aim pose
  float normalFOV = 65.0f, aimFOV = 45.0f;              // player camera
  float weaponnormalFOV = 32.0f, weaponaimFOV = 20.0f;  // view-model camera
  engine::Handle<engine::Camera> Cam, weaponcamera;
  float nextField = 65.0f, weaponnextfield = 32.0f;
  engine::Handle<engine::GameObject> player;
  engine::Handle<playercontroller> playerscript;
  engine::Handle<engine::GameObject> weaponRoot;  // its animator takes bool "twohanded"
  bool twohanded = true;
  engine::Handle<engine::GameObject> rayfirer;  // the camera object with the hitscan
  engine::Handle<weaponSway> swayer;            // found on this object or above when unset

  // ---- ammunition ----
  int projectilecount = 1;  // rays per shot, handed to the hitscan
  int ammoToReload = 20;    // rounds moved into the magazine per reload
  int ammo = 200;           // reserve
  int currentammo = 20;     // magazine

  // ---- sound, flash, shells, models ----
  const engine::AudioClip* fireSound = nullptr;
  const engine::AudioClip* emptySound = nullptr;
  const engine::AudioClip* readySound = nullptr;
  const engine::AudioClip* reloadSound = nullptr;
  engine::Handle<engine::AudioSource> myAudioSource;    // ready, reload and empty sounds
  engine::Handle<engine::AudioSource> fireAudioSource;  // shots
  engine::Handle<engine::GameObject> muzzle;            // switched on at each shot
  engine::Template shell;
  engine::Handle<engine::GameObject> shellPos;
  float shellejectdelay = 0.1f;
  std::vector<engine::Handle<engine::GameObject>> Bulletshells;  // this gun's own, at most 10
  engine::Handle<engine::GameObject> clipShell;                  // the magazine model
  std::vector<engine::Handle<engine::GameObject>> GunMesh;        // hidden while aiming
  engine::Handle<engine::GameObject> Hands;

  // ---- state ----
  bool canaim = true, canfire = true, canreload = true;
  bool isreloading = false;
  bool retract = false;
  bool Is_Fire = false;        // a bound hold-to-fire control is held
  bool Is_ReadyShoot = true;   // that control may shoot again
  float DelayForShoot = 0.1f;  // after a shot, before that control may shoot again
  bool Ignorenow = false;
  bool Weapondeselected = false;  // written by the player
  engine::Vector3 scalevalues{1.0f};  // the slot's view-model scale
  float frame = 0.0f;      // where an interrupted reload resumes, as a share of its clip
  float audioTime = 0.0f;  // where an interrupted reload sound resumes, seconds

  static void RegisterMethods(engine::MethodTable& t) {
    t.Add("OnShoot", &Viewmodelshooter::OnShoot);
    t.Add("Ejectshell", &Viewmodelshooter::Ejectshell);
  }

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  // ---- what the player asks of a gun slot ----
  void SetWeapondeselected(bool deselected) override { Weapondeselected = deselected; }
  void Muteallsounds(bool mute) override;
  void Checkweaponrootanimtype() override;
  engine::Vector3 Viewmodelscale() const override { return scalevalues; }

  // ---- controls ----
  void CheckFire(bool Is_FireInput);
  void doRetract();
  void doNormal();
  void SetZoom(bool zoom) { zoom_ = zoom; }  // recorded; nothing reads it
  void OnShoot() { Is_ReadyShoot = true; }
  void Ejectshell();

  // Moves one load from the reserve: min(ammoToReload, reserve), never below nothing, so
  // the reserve never goes negative. Later loads are at most this one.
  int TakeLoad();
  bool Aiming() const;

 protected:
  // One shot, when the controls ask for it and the magazine holds a round.
  virtual void Shoot() = 0;
  // A reload from the reserve; `restart` replays one that switching the gun off cut
  // short, whose rounds have already moved.
  virtual void Reload(bool restart) = 0;
  // Shows or hides the gun for the aim view, 0.05 s after the frame that asked.
  virtual void ApplyAimView(bool gunHidden) = 0;
  // The kind's own parts of the start: its animation back to rest and its first readiness.
  virtual void ResetAnimation() = 0;
  virtual void PlayReady() {}
  virtual void StartedFresh() {}
  virtual float WeaponFieldRate() const = 0;  // of the view-model camera's field of view
  virtual float AimSpeed() const { return speed; }

  // The muzzle flash, the hitscan's rays and the shot sound.
  void FireRays();
  void SetRootAnimType() const;  // the weapon root's "twohanded"
  void ShowMagazine(bool shown);
  void ShowScope(bool shown) const;
  void PlayReloadSound();
  // Whether the start must replay a reload that switching the gun off cut short.
  bool TakeInterruptedReload();
  void ForgetInterruptedReload() { reloadInterrupted_ = false; }
  // Renderers of the listed objects on or off.
  static void ShowRenderers(const std::vector<engine::Handle<engine::GameObject>>& objects, bool shown);
  engine::Routine HideMagazineFor(float seconds);

  double reloadStartedAt_ = 0.0;  // game time the current reload (or its replay) began
  float reloadStartFrame_ = 0.0f;
  float reloadStartAudio_ = 0.0f;
  engine::RoutineId reloadRoutine_ = 0;
  engine::RoutineId magazineRoutine_ = 0;

 private:
  void StartGun();
  void EaseFieldsOfView(float dt);
  void ScheduleAimView(bool gunHidden);
  void RunDueAimViews();
  virtual float ReloadClipLength() const { return 0.0f; }

  struct AimView {
    double due = 0.0;
    bool gunHidden = false;
  };
  // One view waits at a time: asking again for the same view keeps its due time, a
  // different one replaces it. A paused game asks every frame without time passing.
  std::optional<AimView> pendingAimView_;
  bool reloadInterrupted_ = false;
  bool zoom_ = false;
};
