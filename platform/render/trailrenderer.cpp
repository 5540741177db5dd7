/*
 * Stores a trail's lifetime, turning negative values into 0.
 */
#include "platform/render/trailrenderer.h"

#include <algorithm>

namespace engine {

void TrailRenderer::SetTime(float seconds) { time_ = std::max(0.0f, seconds); }

}  // namespace engine
