#pragma once
// Waits for a condition one frame at a time. On the embedded service the frames are the
// service's own clock, so a count of them bounds the wait. A rooms server on loopback
// decides by the wall clock (a quiet peer is given up after about ten seconds), and a
// loaded machine runs fewer frames a second: there the wait is bounded by wall time,
// the frames' game time or `atLeast` seconds, whichever is longer.
#include <algorithm>
#include <chrono>

namespace roomstest {

template <class Frame, class Done>
bool FramesUntil(Frame frame, Done done, int frames, bool network, double dt = 0.02, double atLeast = 30.0) {
  using Clock = std::chrono::steady_clock;
  const auto deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                           std::chrono::duration<double>(std::max(atLeast, frames * dt)));
  for (int i = 0; !done(); ++i) {
    if (network ? Clock::now() >= deadline : i >= frames) break;
    frame();
  }
  return done();
}

}  // namespace roomstest
