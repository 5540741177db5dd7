#pragma once
// The kit's kill counters. The per-scene and per-wave counts go back to 0 when the
// component ends with its scene; the count since start keeps going.
#include "platform/core/core.h"

namespace QVX::Basics {

class BasicCounters : public engine::Behaviour {
 public:
  static inline int NUM_KILLED_ENEMIES_SINCE_START = 0;
  static inline int NUM_KILLED_ENEMIES_PER_SCENE = 0;
  static inline int NUM_KILLED_ENEMIES_PER_WAVE = 0;

  void OnDestroy() override {
    NUM_KILLED_ENEMIES_PER_SCENE = 0;
    NUM_KILLED_ENEMIES_PER_WAVE = 0;
  }
};

}  // namespace QVX::Basics
