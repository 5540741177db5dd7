#pragma once
// The traffic handler of a city scene: the plain handler, and on its first frame every
// traffic car it holds is made enterable, with the handler's runner chance, and tagged
// as a metal surface that takes no bullet decals.
#include "kit/roadflow/trafficvehiclehandler.h"

namespace QVX::Streetlife {

class TrafficVehicleHandlerExtended : public QVX::Roadflow::TrafficVehicleHandler {
 public:
  bool weHaveToAddComponents = true;

  void UpdateExtended() override;
};

}  // namespace QVX::Streetlife
