#pragma once
// Marks a road surface; paths that ask for it glue their cars only to these.
#include "platform/core/core.h"

namespace QVX::Roadflow {

class TrafficPathRoad : public engine::Behaviour {};

}  // namespace QVX::Roadflow
