#pragma once
// The settings popup over the main menu: sound on and off. The mute lasts for the run:
// the listener volume is global and outlasts scene loads, and each launch starts with
// sound on.
#include "platform/animation/animator.h"
#include "platform/core/core.h"

class Settingspage : public engine::Behaviour {
 public:
  static inline engine::Handle<Settingspage> Obj;
  static inline bool IsMute = false;  // not stored
  static constexpr float kDisableDelay = 1.0f;

  engine::Handle<engine::Animator> Setanim;
  // One shows at a time: the one that changes the state.
  engine::Handle<engine::GameObject> Soundon;
  engine::Handle<engine::GameObject> Soundoff;

  static void RegisterMethods(engine::MethodTable& t) {
    t.Add("Settingsup", &Settingspage::Settingsup);
    t.Add("SettingsDown", &Settingspage::SettingsDown);
    t.Add("Disablenow", &Settingspage::Disablenow);
  }

  void Awake() override;
  void OnDestroy() override;

  void Settingsup();
  void SettingsDown();
  void ShowMenunow();
  void Disablenow();
  void Soundonfunc();
  void Soundofffunc();
  void CheckSoundStatus();
};
