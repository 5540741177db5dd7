/*
 * Holds the device levels a driver writes and latches short events so that a once-per-frame reader
 * can't miss them. Setters change levels at once; a press flag and a lifted finger's entry last
 * until EndSample, which must therefore run after the reader is done.
 */
#include "platform/input/inputstate.h"

#include <algorithm>
#include <string>

#include "platform/core/log.h"

namespace engine {

void InputState::SetKey(KeyCode key, bool down) {
  if (!IsKey(key)) {
    Debug::LogError("InputState: not a key code: " + std::to_string(static_cast<int>(key)));
    return;
  }
  KeyLevel& k = keys_[KeyIndex(key)];
  // Only an up-to-down change latches, so repeating a held key's level adds no press. Down then up
  // before the sample leaves down false and pressed true, which still reports the tap.
  if (down && !k.down) k.pressed = true;
  k.down = down;
}

bool InputState::Key(KeyCode key) const { return IsKey(key) && keys_[KeyIndex(key)].down; }

bool InputState::PressedSinceSample(KeyCode key) const { return IsKey(key) && keys_[KeyIndex(key)].pressed; }

void InputState::SetMouseButton(int button, bool down) {
  KeyCode key = MouseKey(button);
  if (key == KeyCode::None) {
    Debug::LogError("InputState: invalid mouse button index " + std::to_string(button));
    return;
  }
  SetKey(key, down);
}

InputState::Finger* InputState::FindFinger(int fingerId) {
  auto it = std::find_if(fingers_.begin(), fingers_.end(), [&](const Finger& f) { return f.fingerId == fingerId; });
  return it == fingers_.end() ? nullptr : &*it;
}

InputState::Finger* InputState::FindDownFinger(int fingerId, const char* what) {
  Finger* f = FindFinger(fingerId);
  // A lifted finger stays listed until the sample, so the down test is what rejects moving it or
  // ending it twice.
  if (!f || !f->down) {
    Debug::LogError(std::string("InputState: ") + what + ": no touch down with finger id " + std::to_string(fingerId));
    return nullptr;
  }
  return f;
}

void InputState::BeginTouch(int fingerId, const Vector2& position) {
  Finger* f = FindFinger(fingerId);
  if (!f) {
    fingers_.push_back({fingerId, position, true, false, true});
    return;
  }
  if (!f->down) {
    // Lifted and touched again before the service saw the lift.
    f->down = true;
    f->canceled = false;
    f->pressed = true;
  }
  f->position = position;
}

void InputState::MoveTouch(int fingerId, const Vector2& position) {
  if (Finger* f = FindDownFinger(fingerId, "MoveTouch")) f->position = position;
}

void InputState::EndTouch(int fingerId) {
  // The entry is kept, so the next sample can still see the lift and its last position.
  if (Finger* f = FindDownFinger(fingerId, "EndTouch")) f->down = false;
}

void InputState::CancelTouch(int fingerId) {
  if (Finger* f = FindDownFinger(fingerId, "CancelTouch")) {
    f->down = false;
    f->canceled = true;
  }
}

void InputState::EndSample() {
  // Just the press flags are cleared; held keys keep their level into the next frame.
  for (KeyLevel& k : keys_) k.pressed = false;
  scroll_ = Vector2{0.0f};
  std::erase_if(fingers_, [](const Finger& f) { return !f.down; });
  for (Finger& f : fingers_) f.pressed = false;
}

}  // namespace engine
