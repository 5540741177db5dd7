#pragma once
// The view-model gun driven by an animator (its integer "AnimCount": 0 idle, 1 shot,
// 2 reload, 3 magazine in): it fires at most once per max(0.1 s, Shootdelay), and its
// reload replaces the magazine with one load. On the launcher slot it is the rocket
// launcher: its reserve is the saved launcher stock, each rocket fired spends one round
// of that stock, and its rays ignore soldiers (the rockets do the damage).
#include "combat/viewmodelshooter.h"

class Projectile;

class GenericShooter_Assault : public Viewmodelshooter {
 public:
  static inline engine::Handle<GenericShooter_Assault> myScript;  // the last to wake

  float reloadtimevalue = 1.35f;  // seconds the reloading state lasts
  float reloadcliptimeval = 0.75f;  // into the reload, the magazine goes in
  float Shootdelay = 0.1f;          // least time between shots
  bool Is_ReadyToFire = true;
  bool IsLauncher = false;
  bool IsMachinegun = false;
  engine::Handle<Projectile> _Launcherprojectileref;  // the launcher's barrel
  float step = 0.0f, newField = 0.0f, newfieldweapon = 0.0f;

  static void RegisterMethods(engine::MethodTable& t) {
    Viewmodelshooter::RegisterMethods(t);
    t.Add("MakeReady", &GenericShooter_Assault::MakeReady);
    t.Add("AnimExit", &GenericShooter_Assault::AnimExit);
    t.Add("ReloadClip", &GenericShooter_Assault::ReloadClip);
    t.Add("Stopkickback", &GenericShooter_Assault::Stopkickback);
    t.Add("disableShake", &GenericShooter_Assault::disableShake);
    t.Add("CheckZoom", &GenericShooter_Assault::CheckZoom);
  }

  void Awake() override;
  void Start() override;
  void OnDisable() override;

  void Checkweaponrootanimtype() override;
  void MakeReady() { Is_ReadyToFire = true; }
  void AnimExit() { SetAnimCount(0); }
  void ReloadClip();
  void Stopkickback();
  void disableShake();
  void CheckZoom();

  int AnimCount() const { return animCount_; }

 protected:
  void Shoot() override;
  void Reload(bool restart) override;
  void ApplyAimView(bool gunHidden) override;
  void ResetAnimation() override { SetAnimCount(0); }
  void StartedFresh() override;
  float WeaponFieldRate() const override { return 5.0f; }
  float AimSpeed() const override { return speed * 2.0f; }

 private:
  void SetAnimCount(int value);
  engine::Routine Reloading(float seconds);
  int animCount_ = 0;  // mirrored into the animator, which may be missing
};
