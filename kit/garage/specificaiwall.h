#pragma once
// A marker: the closed-circuit car AI treats what carries it as a wall.
#include "platform/core/core.h"

namespace QVX::Garage {

class SpecificAIWall : public engine::Behaviour {};

}  // namespace QVX::Garage
