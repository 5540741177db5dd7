#pragma once
// The back key: with internet (or a plugin page showing) it goes to the plugin's exit
// page, else to the in-game exit popup, which it also closes again.
#include "platform/core/core.h"

class ExitPopUp : public engine::Behaviour {
 public:
  static inline engine::Handle<ExitPopUp> instance;

  engine::Handle<engine::GameObject> ExitInNoNet, PopUp, YesBtn, NoBtn;
  bool isNativeExtiOpened = false;

  static void RegisterMethods(engine::MethodTable& t) {
    t.Add("YesClick", &ExitPopUp::YesClick);
    t.Add("NoClick", &ExitPopUp::NoClick);
  }

  void Awake() override;
  void Update() override;

  void YesClick();
  void NoClick();
  // What one press of the back key does.
  void BackPressed();

 private:
  void Show();
  void Hide();
};
