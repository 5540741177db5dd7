#pragma once
// Keys of the keyboard and the mouse buttons, under the names game code uses.
#include <cstddef>

namespace engine {

enum class KeyCode : int {
  None = 0,
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
  UpArrow, DownArrow, LeftArrow, RightArrow,
  Space, Escape, Return,
  LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  Mouse0, Mouse1, Mouse2,
  Tab,
  Keypad0, Keypad1, Keypad2, Keypad3, Keypad4, Keypad5, Keypad6, Keypad7, Keypad8, Keypad9,
  Count  // not a key: the size of a table indexed by key
};

inline constexpr size_t kKeyCodeCount = static_cast<size_t>(KeyCode::Count);

// None and values cast from outside the enum are not keys.
inline constexpr bool IsKey(KeyCode key) {
  return static_cast<int>(key) > 0 && static_cast<int>(key) < static_cast<int>(KeyCode::Count);
}

inline constexpr size_t KeyIndex(KeyCode key) { return static_cast<size_t>(key); }

// Digit n (0..9) of the main row or of the keypad; anything else maps to None.
inline constexpr KeyCode AlphaKey(int n) {
  return n >= 0 && n <= 9 ? static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + n) : KeyCode::None;
}
inline constexpr KeyCode KeypadKey(int n) {
  return n >= 0 && n <= 9 ? static_cast<KeyCode>(static_cast<int>(KeyCode::Keypad0) + n) : KeyCode::None;
}

// Mouse buttons 0..2 are keys too; anything else maps to None.
inline constexpr KeyCode MouseKey(int button) {
  return button >= 0 && button <= 2 ? static_cast<KeyCode>(static_cast<int>(KeyCode::Mouse0) + button) : KeyCode::None;
}

}  // namespace engine
