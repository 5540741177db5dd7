#pragma once
// A marker on obstacles.
#include "platform/core/core.h"

namespace QVX::Generic {

class GenericObstacleBase : public engine::Behaviour {};

}  // namespace QVX::Generic
