#pragma once
// The blinking lights' and textures' clock: a counter that grows by 2 per second and
// restarts at 0 once it reaches 1 (a half-second period); "on" while it is at most 0.5,
// or above 0.5 when inverse.
namespace QVX::Armory {

struct BlinkCounter {
  float blinkCounter = 0.0f;
  // Advances by dt and answers whether the blink shows its first state.
  bool Step(float dt, bool inverse) {
    blinkCounter += 2.0f * dt;
    if (blinkCounter >= 1.0f) blinkCounter = 0.0f;
    return inverse ? blinkCounter > 0.5f : blinkCounter <= 0.5f;
  }
};

}  // namespace QVX::Armory
