#pragma once
// The player's skydiving body. The HUD's jump button and the first-person player read
// what it publishes; its flight comes with the helicopter airdrop.
#include "platform/core/core.h"

class Playerflycontroller : public engine::Behaviour {
 public:
  static inline engine::Handle<Playerflycontroller> Obj;
  static inline bool IsinFlight = false;  // from its first frame until the landing
};
