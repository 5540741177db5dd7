#pragma once
// A hub object like the first scene's (hub, controller, callbacks, reward popup and,
// if asked, the welcome gift popup) over three scripted networks that fill nothing
// unless a test says so. Build index 1 is an empty loader scene.
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ads/adcontroller.h"
#include "ads/adhubpeers.h"
#include "ads/admanager.h"
#include "ads/callbackscontroller.h"
#include "ads/coinsaddedpopup.h"
#include "combat/dontdestroyonload.h"
#include "menus/welcomegiftpage.h"
#include "platform/services/scriptedadsdk.h"
#include "tests/gamesupport/gamefixture.h"

namespace adstest {

using KeepAlive = ::DontDestroyOnLoad;

// Stands in for a component the hub hands work to: records every call by its name.
class PeerProbe : public engine::Behaviour {
 public:
  static inline std::vector<std::pair<std::string, int>> calls;
  static constexpr const char* kPlain[] = {"Open",         "Close", "CheckAutoSignIn", "ShowLeaderBoards",
                                           "ShowAchievements", "ShowMoreGames"};
  static void RegisterMethods(engine::MethodTable& t) {
    AddPlain(t, std::make_index_sequence<std::size(kPlain)>{});
    t.Add("SetMenuAdTexture", &PeerProbe::RecordTexture);
    t.Add("Check_UnlockAchievement", &PeerProbe::RecordAchievement);
    t.Add("SubmitScoreToLB", &PeerProbe::RecordScore);
    t.Add("ShowToastMsg", &PeerProbe::RecordToast);
  }
  template <size_t I>
  void RecordPlain() {
    calls.emplace_back(kPlain[I], 0);
  }
  template <size_t... I>
  static void AddPlain(engine::MethodTable& t, std::index_sequence<I...>) {
    (t.Add(kPlain[I], &PeerProbe::RecordPlain<I>), ...);
  }
  void RecordTexture(std::string image) { calls.emplace_back("SetMenuAdTexture:" + image, 0); }
  void RecordAchievement(int level) { calls.emplace_back("Check_UnlockAchievement", level); }
  void RecordScore(int score) { calls.emplace_back("SubmitScoreToLB", score); }
  void RecordToast(std::string msg) { calls.emplace_back("ShowToastMsg:" + msg, 0); }
  static int Count(const std::string& name) {
    int n = 0;
    for (auto& c : calls) n += c.first == name ? 1 : 0;
    return n;
  }
};

class AdsFixture : public gametest::GameFixture {
 protected:
  AdsFixture() {
    PeerProbe::calls.clear();
    for (auto* net : {&admob_, &iron_, &vireo_}) {
      *net = std::make_shared<engine::ScriptedAdSdk>();
      for (engine::AdFormat f : {engine::AdFormat::Interstitial, engine::AdFormat::Rewarded})
        (*net)->SetDefaultLoad(f, {engine::AdLoadOutcome::Never, 0.0f});
    }
    AdNetworks::Set(AdNetworkCode::AdMob, admob_);
    AdNetworks::Set(AdNetworkCode::IronSource, iron_);
    AdNetworks::Set(AdNetworkCode::Vireo, vireo_);
    engine::PlayerPrefs::SetString("IsGotWelcomeGift", "true");  // a later run, unless a test says otherwise
  }

  void BuildHub(std::function<void(AdManager&)> configure = {}, bool withGift = true) {
    engine::SceneManager::Register(0, "0_AdManager", [this, configure, withGift] {
      using namespace engine;
      GameObject* o = GameObject::Create("Hub");
      o->AddComponent<KeepAlive>();
      hub_ = o->AddComponent<AdManager>();
      GameObject* loading = GameObject::Create("Loading", &o->GetTransform());
      loading->SetActive(false);
      hub_->Loading = loading;
      hub_->WelcomeGiftReward = 1000;
      hub_->RewardToWatchAnotherVideo = 200;
      if (configure) configure(*hub_);
      ctl_ = o->AddComponent<AdController>();
      callbacks_ = o->AddComponent<CallbacksController>();
      GameObject* p = GameObject::Create("CoinsAddedPopUp", &o->GetTransform());
      popup_ = p->AddComponent<CoinsAddedPopUp>();
      popup_->PopUp = GameObject::Create("PopUp", &p->GetTransform());
      popup_->CloseBtn = GameObject::Create("CloseBtn", &p->GetTransform());
      popup_->Desc = GameObject::Create("Desc", &p->GetTransform())->AddComponent<Text>();
      popup_->RewardDesc = GameObject::Create("RewardDesc", &p->GetTransform())->AddComponent<Text>();
      if (withGift) {
        GameObject* g = GameObject::Create("WelcomeGiftPage", &o->GetTransform());
        gift_ = g->AddComponent<WelcomeGiftPage>();
        gift_->PopUp = GameObject::Create("PopUp", &g->GetTransform());
      }
    });
    engine::SceneManager::Register(1, "1_Loader", [] { engine::GameObject::Create("LoaderRoot"); });
    engine::SceneManager::LoadScene(0);
    Step();  // the scene wakes
    started_ = Now();
    Step();  // the hub's first frame
  }

  // For one case of a table: fresh scripted AdMob and IronSource networks and a bare hub
  // (manager and controller, `configure`d before they wake) in `engine`, a later run's,
  // loaded as scene `name` and stepped through its first frame.
  void StartBareHub(engine::Engine& engine, const char* name, const std::function<void(AdManager&)>& configure) {
    ResetGameState();
    AdNetworks::Set(AdNetworkCode::IronSource, iron_ = std::make_shared<engine::ScriptedAdSdk>());
    AdNetworks::Set(AdNetworkCode::AdMob, admob_ = std::make_shared<engine::ScriptedAdSdk>());
    engine::SceneManager::Register(0, name, [this, configure] {
      engine::GameObject* o = engine::GameObject::Create("Hub");
      hub_ = o->AddComponent<AdManager>();
      configure(*hub_);
      ctl_ = o->AddComponent<AdController>();
    });
    engine::SceneManager::Register(1, "1_Loader", [] {});
    engine::PlayerPrefs::SetString("IsGotWelcomeGift", "true");
    engine::SceneManager::LoadScene(0);
    engine.StepFrames(2, kDt);
  }

  // A peer component published under `role`, on a kept-alive object of its own.
  void AddPeer(HubPeer role) {
    engine::GameObject* o = engine::GameObject::Create("Peer");
    o->AddComponent<KeepAlive>();
    AdHubPeers::Publish(role, o->AddComponent<PeerProbe>());
  }

  bool PopupShowing() const { return popup_->GetGameObject().ActiveSelf(); }
  int Shows(engine::ScriptedAdSdk& net, engine::AdFormat f) const { return net.CallCount("Show", f); }

  std::shared_ptr<engine::ScriptedAdSdk> admob_, iron_, vireo_;
  AdManager* hub_ = nullptr;
  AdController* ctl_ = nullptr;
  CallbacksController* callbacks_ = nullptr;
  CoinsAddedPopUp* popup_ = nullptr;
  WelcomeGiftPage* gift_ = nullptr;
  double started_ = 0.0;
};

}  // namespace adstest
