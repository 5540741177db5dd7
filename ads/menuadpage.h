#pragma once
// The menu-ad popup: the cross-promotion image, offered once when the loader scene
// loads; a tap opens its link.
#include "platform/core/core.h"
#include "platform/ui/image.h"

class MenuAdPage : public engine::Behaviour {
 public:
  static inline engine::Handle<MenuAdPage> instance;

  engine::Handle<engine::Image> MenuAdImg;
  engine::Handle<engine::GameObject> CloseBtn;

  static void RegisterMethods(engine::MethodTable& t) {
    t.Add("Open", &MenuAdPage::Open);
    t.Add("showMenuAd", &MenuAdPage::showMenuAd);
    t.Add("SetMenuAdTexture", &MenuAdPage::SetMenuAdTexture);
    t.Add("MenuAdClick", &MenuAdPage::MenuAdClick);
    t.Add("Close", &MenuAdPage::Close);
  }

  void Awake() override;

  void Open();
  void showMenuAd();
  void SetMenuAdTexture();
  void MenuAdClick();
  void Close();
};
