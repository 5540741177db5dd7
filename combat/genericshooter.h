#pragma once
// The view-model gun driven by the legacy clip player: it cannot shoot or reload while a
// clip plays, so its fire rate is its fire clip's length at its speed. Its reload adds
// the load to what the magazine holds, and resumes where it was cut short when the gun
// was switched off mid-reload.
#include <string>

#include "combat/viewmodelshooter.h"
#include "platform/animation/animation.h"

class genericShooter : public Viewmodelshooter {
 public:
  static inline engine::Handle<genericShooter> myScript;  // the last to wake

  std::string fireAnim = "Fire";
  float fireAnimSpeed = 1.1f;
  std::string reloadAnim = "Reload";
  std::string readyAnim = "Ready";

  void Awake() override;

  // The clip player on this object.
  engine::Animation* Clips() const { return GetComponent<engine::Animation>(); }

 protected:
  void Shoot() override;
  void Reload(bool restart) override;
  void ApplyAimView(bool gunHidden) override;
  void ResetAnimation() override;
  void PlayReady() override;
  float WeaponFieldRate() const override { return 2.0f; }

 private:
  float ReloadClipLength() const override;
  engine::Routine Reloading(float seconds);
};
