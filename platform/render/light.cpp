/*
 * Clamps intensity and range from below, so a negative value is stored as 0.
 */
#include "platform/render/light.h"

#include <algorithm>

namespace engine {

void Light::SetIntensity(float intensity) { intensity_ = std::max(0.0f, intensity); }
void Light::SetRange(float range) { range_ = std::max(0.0f, range); }

}  // namespace engine
