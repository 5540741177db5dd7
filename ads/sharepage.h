#pragma once
// The share prompt: sharing posts the hub's share link and pays the share coins.
#include "platform/core/core.h"
#include "platform/ui/text.h"

class SharePage : public engine::Behaviour {
 public:
  static inline engine::Handle<SharePage> instance;

  engine::Handle<engine::GameObject> PopUp, CloseBtn;
  engine::Handle<engine::Text> Desc;

  static void RegisterMethods(engine::MethodTable& t) {
    t.Add("Open", &SharePage::Open);
    t.Add("ShareClick", &SharePage::ShareClick);
    t.Add("Close", &SharePage::Close);
  }

  void Awake() override;

  void Open();
  void ShareClick();
  void Close();
};
