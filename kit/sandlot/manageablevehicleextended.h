#pragma once
// The traffic-car flavour of an enterable vehicle: on its first frame it gives the car
// what entering needs (a wide trigger and a detector on the impostor, the hit relay on
// the impostor's body, the run-over killer on the real body), and the car's traffic
// vehicle is made real when hit or when the hero leaves it.
#include <string>

#include "kit/fieldkit/manageablevehicle.h"

namespace QVX::Roadflow {
class GenericTrafficVehicle;
}

namespace QVX::Sandlot {

class ManageableVehicleExtended : public QVX::Fieldkit::ManageableVehicle {
 public:
  static constexpr float DETECTOR_RADIUS = 5.0f;
  static constexpr float KILLER_BOX_SCALE = 1.5f;

  engine::Handle<QVX::Roadflow::GenericTrafficVehicle> actualTrafficVehicle;

  void StartExtended() override;
  void SetInsideVehicleExtended(bool inside, const std::string& zone) override;
  // Only the zone is used: the traffic car turns real whatever hit it.
  void ReceiveHit(const engine::Vector3& origin, const engine::Vector3& direction, float damage, float speed,
                  const std::string& zone) override;
};

}  // namespace QVX::Sandlot
