#pragma once
// A marker on the points of traffic and pedestrian paths.
#include "platform/core/core.h"

namespace QVX::Generic {

class GenericPathPoint : public engine::Behaviour {};

}  // namespace QVX::Generic
