/*
 * Reads and sets the clock values held by the current engine; delta and game time give their
 * fixed-step counterparts while a fixed step runs.
 */
#include "platform/core/time.h"

#include "platform/core/engine.h"

namespace engine {
namespace {
Engine::TimeState& T() { return Engine::Current().TimeData(); }
}  // namespace

float Time::DeltaTime() { return T().inFixed ? T().fixedDelta : T().delta; }
float Time::UnscaledDeltaTime() { return T().unscaledDelta; }
// Near 100000 seconds a float moves in steps of about 0.008, so code that compares late moments
// closely needs GameTimeAsDouble.
float Time::GameTime() { return static_cast<float>(T().inFixed ? T().fixedTime : T().time); }
double Time::GameTimeAsDouble() { return T().inFixed ? T().fixedTime : T().time; }
float Time::UnscaledTime() { return static_cast<float>(T().unscaledTime); }
float Time::TimeScale() { return T().timeScale; }
void Time::SetTimeScale(float scale) { T().timeScale = scale < 0.0f ? 0.0f : scale; }
float Time::FixedDeltaTime() { return T().fixedDelta; }
void Time::SetFixedDeltaTime(float step) { T().fixedDelta = step; }
float Time::FixedTime() { return static_cast<float>(T().fixedTime); }
uint64_t Time::FrameCount() { return T().frameCount; }
float Time::RealtimeSinceStartup() { return static_cast<float>(T().unscaledTime); }
bool Time::InFixedStep() { return T().inFixed; }

}  // namespace engine
