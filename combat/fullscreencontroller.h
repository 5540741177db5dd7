#pragma once
// On the very first run, switches full-screen mode off at once and on again a second
// later; later runs leave it alone.
#include "platform/core/core.h"

class FullScreenController : public engine::Behaviour {
 public:
  static void RegisterMethods(engine::MethodTable& t) { t.Add("ShowFullScreen", &FullScreenController::ShowFullScreen); }

  void Awake() override;
  void ShowFullScreen();
};
