#pragma once
// A fresh engine for a game test: quiet captured log, an in-memory preference store, a
// scripted device, local ad networks, no network (HTTP fails as if offline unless a
// test serves something), the game's class-wide state back to its start, and a record of every scene load with the game time it happened at.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ads/adnetworks.h"
#include "ads/callbackscontroller.h"
#include "combat/commonloading.h"
#include "combat/extensionspirnqx.h"
#include "combat/loadinganim.h"
#include "combat/smoothsceneloader.h"
#include "menus/upgradepage.h"
#include "platform/core/core.h"
#include "platform/net/fakehttptransport.h"
#include "platform/net/http.h"
#include "platform/prefs/playerprefs.h"
#include "platform/services/scripteddevice.h"
#include "platform/services/services.h"

namespace gametest {

struct SceneLoad {
  std::string name;
  int buildIndex;
  double time;
};

class GameFixture : public ::testing::Test {
 public:
  static constexpr float kDt = 0.02f;

  GameFixture() {
    engine::Debug::SetQuiet(true);
    engine::Http::SetTransport(std::make_shared<engine::FakeHttpTransport>());
    ResetGameState();
    loadedId_ = engine::SceneManager::AddSceneLoaded([this](const engine::SceneInfo& s, engine::LoadSceneMode) {
      loads_.push_back({s.name, s.buildIndex, engine_.TimeData().time});
    });
  }
  ~GameFixture() override {
    engine::Http::SetTransport(nullptr);
    engine::PlayerPrefs::UseStore(nullptr);
    engine::Services::Reset();
    AdNetworks::Reset();
  }

 public:
  static void ResetGameState() {
    // A run plays from its seed, here the state a process starts with: what earlier
    // tests drew never changes what this one draws.
    engine::Random::InitState(engine::Random::kFirstSeed);
    engine::Services::Reset();
    engine::PlayerPrefs::UseStore(nullptr);
    AdNetworks::Reset();
    ExtensionsPirnQX::lastLoadedScene.clear();
    ExtensionsPirnQX::AllkeyArrays.clear();
    ExtensionsPirnQX::AllkeyBackupCount.clear();
    ExtensionsPirnQX::OnSceneSwitch = nullptr;
    CommonLoading::lastTimeShowed = -1.0f;
    CommonLoading::burstmessages.clear();
    SmoothSceneLoader::NeedTutorial = false;
    Loadinganim::Levelname.clear();
    CallbacksController::Addcash = &Upgradepage::Addcash;
  }

 protected:

  void Step(int frames = 1) { engine_.StepFrames(frames, kDt); }
  void StepSeconds(double seconds) { Step(static_cast<int>(std::lround(seconds / kDt))); }
  // Steps until `done` holds or `maxSeconds` of game time pass; true if it held.
  bool StepUntil(const std::function<bool()>& done, double maxSeconds) {
    const int frames = static_cast<int>(std::lround(maxSeconds / kDt));
    for (int i = 0; i < frames && !done(); ++i) Step();
    return done();
  }
  double Now() const { return engine_.TimeData().time; }
  int LoadsOf(int buildIndex) const {
    int n = 0;
    for (const auto& l : loads_) n += l.buildIndex == buildIndex ? 1 : 0;
    return n;
  }
  std::vector<std::string> LoadedNames() const {
    std::vector<std::string> names;
    for (const auto& l : loads_) names.push_back(l.name);
    return names;
  }
  std::shared_ptr<engine::ScriptedDevice> UseDevice(engine::DeviceFacts facts = {}) {
    auto device = std::make_shared<engine::ScriptedDevice>(facts);
    engine::Services::SetDevice(device);
    return device;
  }

  engine::LogCapture log_;
  engine::Engine engine_;
  std::vector<SceneLoad> loads_;
  int loadedId_ = 0;
};

}  // namespace gametest
