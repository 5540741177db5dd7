#include "platform/input/namedbutton.h"

namespace engine {

std::vector<NamedButton> NamedButton::Defaults() {
  return {
      {"Fire1", {KeyCode::LeftControl, KeyCode::Mouse0}},
      {"Fire2", {KeyCode::LeftAlt, KeyCode::Mouse1}},
      {"Fire3", {KeyCode::LeftShift, KeyCode::Mouse2}},
      {"Jump", {KeyCode::Space}},
      {"Submit", {KeyCode::Return}},
      {"Cancel", {KeyCode::Escape}},
  };
}

void NamedButton::Sample(const KeyStates& keys, uint64_t frame) {
  // A key tapped within the frame is held for that frame, so its level says it all.
  bool held = false;
  for (KeyCode k : keys_) held = held || (IsKey(k) && keys[KeyIndex(k)].Held(frame));
  state_.Sample(held, false, frame);
}

}  // namespace engine
