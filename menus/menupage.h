#pragma once
// The main menu page. When it wakes, every economy key exists; when it starts, it tells
// the ad hub that the player is on the menu.
#include "platform/core/core.h"

class Menupage : public engine::Behaviour {
 public:
  static inline engine::Handle<Menupage> Obj;
  // The two mode flags are independent; they outlive scene switches.
  static inline bool IsMultiplayer = false;
  static inline bool IsSolomode = true;

  void Awake() override;
  void Start() override;
};
