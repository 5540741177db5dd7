/*
 * Builds an ads hub with its pages and controllers attached, while the platform services beneath
 * them are scripted objects that tests can inspect. The constructor installs those services first;
 * BuildServicesHub then attaches the parts inside the callback it hands to BuildHub. A test drives
 * the hub or a part and reads the outcome from the recorders, the device or the stored
 * preferences. The part pointers are set only by BuildServicesHub, so a test that builds its hub
 * another way must not use them.
 */
#pragma once
// The hub with the real parts it hands work to (web view, game services, prompts, the
// push controller) over scripted providers that record every call.
#include "adsfixture.h"
#include "ads/exitpopup.h"
#include "ads/servicesettings.h"
#include "ads/menuadpage.h"
#include "ads/notificationcontroller.h"
#include "ads/playservicescontroller.h"
#include "ads/ratepage.h"
#include "ads/sharepage.h"
#include "ads/socialbtnscontroller.h"
#include "ads/webviewcontroller.h"
#include "platform/services/scriptedgameservices.h"
#include "platform/services/scriptedpushservice.h"
#include "platform/services/scriptedwebviewbridge.h"
#include "platform/ui/image.h"

namespace adstest {

class ServicesFixture : public AdsFixture {
 protected:
  // The default member initialisers run before this body, so web_, games_ and push_ already hold
  // their objects when they are handed over.
  ServicesFixture() {
    device_ = UseDevice();
    engine::Services::SetWebView(web_);
    engine::Services::SetGames(games_);
    engine::Services::SetPush(push_);
  }

  // A child object of the hub carrying `C`, with `n` named children as its parts.
  template <class C>
  C* Part(AdManager& hub, const char* name) {
    engine::GameObject* o = engine::GameObject::Create(name, &hub.GetGameObject().GetTransform());
    return o->AddComponent<C>();
  }
  static engine::Handle<engine::GameObject> Child(engine::Component& c, const std::string& name) {
    return engine::GameObject::Create(name, &c.GetGameObject().GetTransform());
  }

  // The hub with every part; `configure` runs on the hub before it wakes.
  void BuildServicesHub(std::function<void(AdManager&)> configure = {}) {
    // The callback runs the test's settings first and adds the parts after them. The check is
    // needed because calling an empty std::function throws.
    BuildHub([this, configure](AdManager& hub) {
      if (configure) configure(hub);
      webView_ = hub.GetGameObject().AddComponent<WebViewController>();
      games_ctl_ = hub.GetGameObject().AddComponent<PlayServicesController>();
      // Level 2 is listed twice, so tests on this hub also meet a duplicate entry.
      games_ctl_->UnlockAchievementsInLvls = {2, 4, 2, 6};
      menuAd_ = Part<MenuAdPage>(hub, "MenuAdPage");
      menuAd_->MenuAdImg = Child(*menuAd_, "MenuAdImg")->AddComponent<engine::Image>();
      menuAd_->CloseBtn = Child(*menuAd_, "CloseBtn");
      rate_ = Part<RatePage>(hub, "RatePage");
      rate_->PopUp = Child(*rate_, "PopUp");
      for (int i = 0; i < 5; ++i) rate_->FillStars.push_back(Child(*rate_, "Star" + std::to_string(i)));
      rate_->RateBtn = Child(*rate_, "RateBtn");
      rate_->ThankYouBtn = Child(*rate_, "ThankYouBtn");
      share_ = Part<SharePage>(hub, "SharePage");
      share_->PopUp = Child(*share_, "PopUp");
      share_->CloseBtn = Child(*share_, "CloseBtn");
      exit_ = Part<ExitPopUp>(hub, "ExitPopUp");
      exit_->ExitInNoNet = Child(*exit_, "ExitInNoNet");
    });
  }

  // A total that was never stored reads as 0.
  int Cash() const { return engine::PlayerPrefs::GetInt(Upgradepage::Totalcash, 0); }

  std::shared_ptr<engine::ScriptedDevice> device_;
  std::shared_ptr<engine::ScriptedWebViewBridge> web_ = std::make_shared<engine::ScriptedWebViewBridge>();
  std::shared_ptr<engine::ScriptedGameServices> games_ = std::make_shared<engine::ScriptedGameServices>();
  std::shared_ptr<engine::ScriptedPushService> push_ = std::make_shared<engine::ScriptedPushService>();
  // These are plain pointers that own nothing, and they stay null until BuildServicesHub has run.
  WebViewController* webView_ = nullptr;
  PlayServicesController* games_ctl_ = nullptr;
  MenuAdPage* menuAd_ = nullptr;
  RatePage* rate_ = nullptr;
  SharePage* share_ = nullptr;
  ExitPopUp* exit_ = nullptr;
};

}  // namespace adstest
