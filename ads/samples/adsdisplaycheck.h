#pragma once
// The ad check page's network wrapper: the game's controller with its fallbacks off,
// so each button exercises one network and says so when it has nothing. While it
// lives it hears the networks' events; when it goes they return to the hub's controller.
#include "ads/adcontroller.h"

class AdsDisplayCheck : public AdController {
 public:
  static inline engine::Handle<AdsDisplayCheck> instance;

  AdsDisplayCheck() { NoFallback = true; }
  void Awake() override { instance = this; }
  void OnDestroy() override {
    if (AdController* hub = AdController::instance.Get(); hub && hub != this) hub->ListenAll();
  }
};
