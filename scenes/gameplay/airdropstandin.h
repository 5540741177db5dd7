#pragma once
// Stands in for the helicopter drop until the airdrop is built: once the helicopter is
// switched on it waits as long as a drop would take and then hands over to the
// first-person player on the ground below the level's start point, the way a
// parachute landing does.
#include "platform/core/core.h"

namespace scenes {

class AirdropStandIn : public engine::Behaviour {
 public:
  float dropSeconds = 4.0f;    // from the helicopter's start to the landing
  float aboveGround = 5.0f;    // the player is switched on this high over the landing point

  static void RegisterMethods(engine::MethodTable& t) { t.Add("Landnow", &AirdropStandIn::Landnow); }

  void Start() override;
  void Landnow();

 private:
  engine::Vector3 StartPoint() const;
};

}  // namespace scenes
