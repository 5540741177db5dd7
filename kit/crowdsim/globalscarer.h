#pragma once
// A demo aid: on its key every registered pedestrian runs scared to a weighted random
// safe zone under `safeZone`; a digit key sends them all to that safe zone.
#include <vector>

#include "kit/foundations/genericsafezone.h"
#include "platform/input/keycode.h"

namespace QVX::Crowdsim {

class GlobalScarer : public engine::Behaviour {
 public:
  engine::KeyCode keycodeToScareAll = engine::KeyCode::Alpha9;
  float scaredTime = 9.0f;
  engine::Handle<engine::GameObject> safeZone;
  std::vector<engine::Handle<QVX::Generic::GenericSafeZone>> safeZonesList;
  float safeZoneTotalProbability = 0.0f;

  void Awake() override;
  void Update() override;
  // Sends every registered pedestrian to `zone`, or, without one, each to a pick of its own.
  void ScareAll(int zone);
};

}  // namespace QVX::Crowdsim
