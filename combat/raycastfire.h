#pragma once
// The player's gun barrel on the first-person camera. The player reads its shooting
// state and tells it when the launcher is in hand; its firing comes with the guns.
#include "platform/core/core.h"

class raycastfire : public engine::Behaviour {
 public:
  // A shot was fired within the last 1.5 s; there is one local shooter.
  static inline bool IsShooting = false;

  bool CheckIsLauncher = false;  // the launcher is in hand: soldier hit boxes ignore the rays
};
