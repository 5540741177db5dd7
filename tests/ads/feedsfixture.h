#pragma once
// A hub with its feed reader, push controller and more-games panel, reading feeds from
// a loopback server that each test fills. Requests are real, so frames are stepped
// until the worker's answers are in.
#include <chrono>
#include <thread>

#include "adsfixture.h"
#include "ads/lcmoregames.h"
#include "ads/notificationcontroller.h"
#include "ads/servicesettings.h"
#include "ads/xmlreader.h"
#include "platform/net/http.h"
#include "platform/net/localhttpserver.h"
#include "platform/ui/image.h"

namespace adstest {

// A 16 x 8 PNG header: enough for the image check.
inline const std::string kPng("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\0\x10\0\0\0\x08\x08\x06\0\0\0", 29);

inline std::string PngNamed(char tag) { return kPng + std::string(1, tag); }

// A common feed with every element but the optional ones, which `extra` adds.
inline std::string CommonFeed(const std::string& extra = "") {
  return R"(<?xml version="1.0"?>
<GameData>
  <PopUpLvls RateInLvls="2_5_8" ShareInLvls="4_6"/>
  <Coins RateCoins="150" ShareCoins="250"/>
  <AdType RotationType="0_2_0" RotationRewardType="2_1"/>
  <Desc RateDesc="Rate us" ShareDesc="Share us"/>
  <Addelay lcaddelay="1.25" lfaddelay="2.5" prelfdelay="0.75" upldelay="3.5" Addelay="45"/>
  <shareLink urlFB="https://share.example/iq"/>
  <AdIn pages="1_2_3_4"/>
)" + extra + "</GameData>\n";
}

class FeedsFixture : public AdsFixture {
 protected:
  FeedsFixture() {
    engine::Http::SetTransport(nullptr);
    device_ = UseDevice();
    ServiceSettings::SetFeedServer(server_.BaseUrl());
  }
  ~FeedsFixture() override { ServiceSettings::SetFeedServer(ServiceSettings::kDefaultFeedServer); }

  // A run of its own in `engine`: the first scene's hub with the reader and its peers
  // (`tiles` more-games tiles), `configure`d before it wakes, through its first frame.
  void StartFeedHub(engine::Engine& engine, std::function<void(AdManager&)> configure = {}, int tiles = 10) {
    run_ = &engine;
    engine::SceneManager::Register(0, "0_AdManager", [this, configure, tiles] {
      using namespace engine;
      GameObject* o = GameObject::Create("Hub");
      o->AddComponent<KeepAlive>();
      hub_ = o->AddComponent<AdManager>();
      hub_->Game_Category = AdManager::GameCategory::Action;
      if (configure) configure(*hub_);
      push_ = o->AddComponent<NotificationController>();
      GameObject* panel = GameObject::Create("LCMoreGames", &o->GetTransform());
      panel_ = panel->AddComponent<LCMoreGames>();
      for (int i = 0; i < tiles; ++i) {
        GameObject* tile = GameObject::Create("Tile" + std::to_string(i), &panel->GetTransform());
        tile->AddComponent<Image>();
        panel_->MGList.push_back(tile);
      }
      reader_ = o->AddComponent<XMLReader>();
    });
    engine::SceneManager::Register(1, "1_Loader", [] {});
    engine::SceneManager::LoadScene(0);
    engine.StepFrames(2, kDt);
  }

  // A later run of its own in `engine` on the common `feed` and an empty category,
  // played until both feeds have ended.
  bool PlayCommonFeed(engine::Engine& engine, const std::string& feed) {
    server_.Serve("allcomman.xml", feed);
    ServeCategory("");
    NewLaterRun();
    log_.Clear();
    StartFeedHub(engine);
    return FeedsEnded();
  }

  // Steps frames (with a pause for the worker) until `done` or a generous real limit.
  bool StepUntilReal(const std::function<bool()>& done) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!done()) {
      if (std::chrono::steady_clock::now() > until) return false;
      run_->StepFrames(1, kDt);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }
  bool FeedsEnded() {
    return StepUntilReal([&] { return !reader_->CommonResult().empty() && !reader_->CategoryResult().empty(); });
  }
  void ServeCategory(const std::string& entries) {
    server_.Serve("Action.xml", "<games>" + entries + "</games>", "application/xml");
  }
  std::string Url(const std::string& path) const { return server_.Url(path); }

  engine::Engine* run_ = &engine_;
  engine::LocalHttpServer server_;
  std::shared_ptr<engine::ScriptedDevice> device_;
  XMLReader* reader_ = nullptr;
  NotificationController* push_ = nullptr;
  LCMoreGames* panel_ = nullptr;
};

}  // namespace adstest
