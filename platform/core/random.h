#pragma once
// The one seedable random source. Bounds are always stated: RangeInt excludes its
// maximum, RangeIntInclusive includes it, float ranges include both ends.
#include <cstdint>

#include "platform/core/mathf.h"

namespace engine {

class Random {
 public:
  // The state a process starts with, before any InitState.
  static constexpr uint64_t kFirstSeed = 0x1234abcdULL;
  static void InitState(uint64_t seed);
  static uint64_t Seed();
  static float Value();                             // [0, 1]
  static float Range(float min, float max);         // [min, max]
  static int RangeInt(int min, int max);            // [min, max); max <= min gives min
  static int RangeIntInclusive(int min, int max);   // [min, max]; max < min gives min
  static Vector2 InsideUnitCircle();
  static Vector3 InsideUnitSphere();
  static Vector3 OnUnitSphere();
  static Quaternion RotationUniform();
  static uint64_t NextBits();
};

}  // namespace engine
