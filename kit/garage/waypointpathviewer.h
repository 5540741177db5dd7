#pragma once
// A marker for authoring: the object whose waypoints an editor draws as a path.
#include "platform/core/core.h"

namespace QVX::Garage {

class WayPointPathViewer : public engine::Behaviour {};

}  // namespace QVX::Garage
