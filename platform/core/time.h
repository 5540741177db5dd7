#pragma once
// Game time as game code reads it. Inside FixedUpdate, DeltaTime is the fixed step.
#include <cstdint>

namespace engine {

class Time {
 public:
  static float DeltaTime();
  static float UnscaledDeltaTime();
  static float GameTime();          // scaled seconds since start ("time")
  static float UnscaledTime();
  static double GameTimeAsDouble();
  static float TimeScale();
  static void SetTimeScale(float scale);  // negative is taken as 0
  static float FixedDeltaTime();
  static void SetFixedDeltaTime(float step);  // 0 or less: no physics steps
  static float FixedTime();
  static uint64_t FrameCount();
  static float RealtimeSinceStartup();  // sum of unscaled frame times
  static bool InFixedStep();
};

}  // namespace engine
