#pragma once
// The pedestrian handler of a city scene: the plain handler plus the scary zone that
// follows the hero's gunfire for 22 s after each shot, pedestrians made shootable by
// the hero's weapons, and a kill message with a chance of dropped money.
#include <string>

#include "kit/crowdsim/individualhandler.h"

namespace QVX::Streetlife {

class IndividualHandlerExtended : public QVX::Crowdsim::IndividualHandler {
 public:
  static constexpr float HERO_ZONE_TIME = 22.0f;
  static constexpr float KILL_MESSAGE_TIME = 1.0f;

  bool MainCharacterIsAScaryZoneWhenShoots = false;
  engine::Handle<engine::GameObject> MainCharacterScaryZone;
  float MainCharacterScaryZoneTimer = 0.0f;
  bool weHaveToAddComponents = true;

  void AwakeExtended() override;
  void UpdateExtended() override;
  void NewIndividualKilling(engine::GameObject* individual, const std::string& hudName) override;

 private:
  void HandleHeroZone();
  void AddMecanimPedestrians();

  engine::Handle<QVX::Generic::GenericObjectBase> lastRegisteredSeen_;
};

}  // namespace QVX::Streetlife
