#pragma once
// Fill amounts, scroll values and alphas live in [0, 1]; a NaN reads as 0.
#include <cmath>

#include "platform/core/mathf.h"

namespace engine {

inline float ClampUnit(float v) { return std::isnan(v) ? 0.0f : Mathf::Clamp01(v); }

}  // namespace engine
