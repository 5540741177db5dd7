#pragma once
// The Crowdsim member of the distance-managed family (pedestrians, lights, zones): it
// joins the scene's IndividualHandler on its first frame and takes the handler's
// working distance unless it has one of its own.
#include "kit/foundations/genericobjectbase.h"

namespace QVX::Crowdsim {

class GenericObject : public QVX::Generic::GenericObjectBase {
 public:
  void StartExtended() override;
  float GetWorkingDistance() override;
};

}  // namespace QVX::Crowdsim
