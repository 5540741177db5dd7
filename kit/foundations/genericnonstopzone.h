#pragma once
// A marker on zones where traffic and pedestrians never stop.
#include "platform/core/core.h"

namespace QVX::Generic {

class GenericNonStopZone : public engine::Behaviour {};

}  // namespace QVX::Generic
