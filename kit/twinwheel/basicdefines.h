#pragma once
// The motorbike package's constants: its version and the engine's torque curve, one
// factor per 250 revs from 0; revs beyond the last entry use the last one.
#include <array>

namespace QVX::Twinwheel::BasicDefines {

inline constexpr const char* VERSION = "0.0.1.8";
inline constexpr float gearToEnginePerformanceHashStep = 250.0f;
inline constexpr std::array<float, 22> gearToEnginePerformanceHash{
    0.6f, 0.65f, 0.7f, 0.75f, 0.8f, 0.85f, 0.9f, 1.0f, 1.0f, 0.95f, 0.8f,
    0.7f, 0.6f,  0.5f, 0.45f, 0.4f, 0.36f, 0.33f, 0.3f, 0.2f, 0.1f, 0.05f};

// The curve's factor at these revs; negative revs read the first entry.
float EnginePerformance(float engineRPM);

}  // namespace QVX::Twinwheel::BasicDefines
