#pragma once
// A trail left behind a moving object: how long it lasts and whether it is growing.
#include "platform/render/renderer.h"

namespace engine {

class TrailRenderer : public Renderer {
 public:
  float Time() const { return time_; }
  void SetTime(float seconds);  // 0 or more
  bool Emitting() const { return emitting_; }
  void SetEmitting(bool on) { emitting_ = on; }
  // Drops the trail drawn so far; counted, since there is nothing else to see.
  void Clear() { ++clears_; }
  int ClearCount() const { return clears_; }

 private:
  float time_ = 5.0f;
  bool emitting_ = true;
  int clears_ = 0;
};

}  // namespace engine
