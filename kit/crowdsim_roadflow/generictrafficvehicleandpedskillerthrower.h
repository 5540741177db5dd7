#pragma once
// Prepares a ring of four heavy spheres that hurt both traffic cars and pedestrians.
// Nothing throws them yet: the spheres wait asleep in the list.
#include <vector>

#include "kit/roadflow/genericobject.h"

namespace QVX::Crowdsim_Roadflow {

class GenericTrafficVehicleAndPedsKillerThrower : public QVX::Roadflow::GenericObject {
 public:
  static constexpr int SPHERES = 4;
  static constexpr float MASS = 100.0f;
  static constexpr float DAMAGE = 25.0f;

  std::vector<engine::Handle<engine::GameObject>> objetctsToThrowList;
  int actualIndex = 0;

  void StartExtended() override;
};

}  // namespace QVX::Crowdsim_Roadflow
