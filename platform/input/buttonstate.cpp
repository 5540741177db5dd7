#include "platform/input/buttonstate.h"

namespace engine {

void ButtonState::Press(uint64_t frame) {
  if (Held(frame)) return;
  held_ = true;
  downFrame_ = frame;
}

void ButtonState::Release(uint64_t frame) {
  if (!held_) return;
  held_ = false;
  // Released in the frame it went down: readers of this frame still see it held.
  upFrame_ = downFrame_ == frame ? frame + 1 : frame;
}

void ButtonState::Sample(bool level, bool pressed, uint64_t frame) {
  if (level || pressed) Press(frame);
  if (!level) Release(frame);
}

bool ButtonState::Held(uint64_t frame) const {
  if (held_) return true;
  return upFrame_ != kNever && downFrame_ != kNever && downFrame_ <= frame && frame < upFrame_;
}

}  // namespace engine
