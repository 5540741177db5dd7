#pragma once
// The small page that chooses solo or team play before the gun shop. It opens from the
// main menu and from the gun shop; its choices set only the solo flag.
#include "platform/animation/animator.h"
#include "platform/core/core.h"
#include "platform/ui/text.h"

class Modeselectionpage : public engine::Behaviour {
 public:
  static inline engine::Handle<Modeselectionpage> Obj;
  static constexpr float kDisableDelay = 0.5f;

  engine::Handle<engine::Animator> Setanim;
  engine::Handle<engine::Text> Storetext;  // the cash

  static void RegisterMethods(engine::MethodTable& t) {
    t.Add("Modeselectionup", &Modeselectionpage::Modeselectionup);
    t.Add("ModeselectionDown", &Modeselectionpage::ModeselectionDown);
    t.Add("Disablenow", &Modeselectionpage::Disablenow);
  }

  void Awake() override;
  void OnDestroy() override;

  void Modeselectionup();
  void ModeselectionDown();  // no fade overlay
  void Disablenow();

  void Singmodesleected();
  void ShowTeammode();
  void ShowUpgrade();
  void ShowMenunow();
};
