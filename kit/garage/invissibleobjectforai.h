#pragma once
// A marker: the open-road car AI's look ahead passes through what carries it.
#include "platform/core/core.h"

namespace QVX::Garage {

class InvissibleObjectForAI : public engine::Behaviour {};

}  // namespace QVX::Garage
