#pragma once
// The light kind that traffic cars look for in their triggers.
#include "kit/foundations/generictrafficlightbase.h"

namespace QVX::Roadflow {

class GenericTrafficLight : public QVX::Generic::GenericTrafficLightBase {};

}  // namespace QVX::Roadflow
