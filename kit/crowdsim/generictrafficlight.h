#pragma once
// The light kind that pedestrians look for in their triggers.
#include "kit/foundations/generictrafficlightbase.h"

namespace QVX::Crowdsim {

class GenericTrafficLight : public QVX::Generic::GenericTrafficLightBase {};

}  // namespace QVX::Crowdsim
