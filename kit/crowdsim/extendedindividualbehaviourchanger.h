#pragma once
// A demo aid: it holds the pedestrian that walked in, turns it to face the changer and,
// on its keys, sends it (or everybody) running to the safe zones under `safeZone`.
#include <vector>

#include "kit/crowdsim/genericindividualbehaviourchanger.h"
#include "kit/foundations/genericsafezone.h"
#include "platform/input/keycode.h"

namespace QVX::Crowdsim {

class ExtendedIndividualBehaviourChanger : public GenericIndividualBehaviourChanger {
 public:
  static constexpr float HOLD_TIME = 9999.0f;
  static constexpr float TURN_RATE = 4.0f;

  engine::KeyCode keycodeToScareAll = engine::KeyCode::Alpha8;
  float scaredTime = 9.0f;
  engine::Handle<engine::GameObject> safeZone;
  std::vector<engine::Handle<QVX::Generic::GenericSafeZone>> safeZonesList;
  float safeZoneTotalProbability = 0.0f;

  void StartExtended() override;
  void UpdateExtended() override;
  void OnTriggerEnterExtended(engine::Collider& other) override;
};

}  // namespace QVX::Crowdsim
