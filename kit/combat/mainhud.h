#pragma once
// The kit HUD's entry points that the hero and the shared functions call: the blinking
// message line and the red hit flash.
#include <string>

#include "platform/core/core.h"

namespace QVX::Armory {

class MainHUD : public engine::Behaviour {
 public:
  static engine::Handle<MainHUD> Singleton;

  std::string basicMessageText;
  float basicMessageCounter = 0.0f;  // seconds the message still shows
  int strikes = 0;                   // red flashes started

  void Awake() override { Singleton.Reset(this); }
  void Update() override;

  void ShowBasicMessage(const std::string& text, float time);
  void NewStrike() { ++strikes; }
};

}  // namespace QVX::Armory
