#pragma once
// The level and edges of one key or button, stamped with frame numbers so that every
// reader in a frame sees the same answer. A press and release within one frame holds
// the button for that frame and reports the release on the next.
#include <array>
#include <cstdint>
#include <limits>

#include "platform/input/keycode.h"

namespace engine {

class ButtonState {
 public:
  void Press(uint64_t frame);
  void Release(uint64_t frame);
  // One sample of a level: `pressed` says a press happened since the last sample,
  // even if the button is already up again.
  void Sample(bool level, bool pressed, uint64_t frame);

  bool Held(uint64_t frame) const;
  bool Down(uint64_t frame) const { return downFrame_ == frame; }
  bool Up(uint64_t frame) const { return upFrame_ == frame; }

 private:
  static constexpr uint64_t kNever = std::numeric_limits<uint64_t>::max();
  bool held_ = false;
  uint64_t downFrame_ = kNever;
  uint64_t upFrame_ = kNever;
};

using KeyStates = std::array<ButtonState, kKeyCodeCount>;

}  // namespace engine
