#include "kit/twinwheel/basicdefines.h"

#include <cmath>

#include "platform/core/mathf.h"

namespace QVX::Twinwheel::BasicDefines {

float EnginePerformance(float engineRPM) {
  const int last = static_cast<int>(gearToEnginePerformanceHash.size()) - 1;
  // Not-a-number revs would make no index at all: they read the first entry.
  const float step = std::isnan(engineRPM) ? 0.0f : std::floor(engineRPM / gearToEnginePerformanceHashStep);
  const int index = step >= static_cast<float>(last) ? last : step <= 0.0f ? 0 : static_cast<int>(step);
  return gearToEnginePerformanceHash[static_cast<size_t>(index)];
}

}  // namespace QVX::Twinwheel::BasicDefines
