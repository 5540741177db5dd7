#pragma once
// The first-run welcome gift popup: the ad hub opens it once per installation; claiming
// pays the gift, and closing goes on to the loader scene.
#include "platform/core/core.h"
#include "platform/ui/button.h"

class WelcomeGiftPage : public engine::Behaviour {
 public:
  static inline engine::Handle<WelcomeGiftPage> instance;

  engine::Handle<engine::GameObject> PopUp;
  engine::Handle<engine::Button> ClaimBtn;

  static void RegisterMethods(engine::MethodTable& t) {
    t.Add("Open", &WelcomeGiftPage::Open);
    t.Add("Close", &WelcomeGiftPage::Close);
    t.Add("claimBtnClick", &WelcomeGiftPage::claimBtnClick);
  }

  void Awake() override;

  void Open();
  void claimBtnClick();
  void Close();
};
