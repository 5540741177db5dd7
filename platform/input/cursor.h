#pragma once
// The mouse cursor's visibility and lock, as the game asks for them (recorded; a
// headless run has no cursor to show).
namespace engine {

enum class CursorLockMode { None, Locked, Confined };

class Cursor {
 public:
  static bool Visible() { return visible_; }
  static void SetVisible(bool on) { visible_ = on; }
  static CursorLockMode LockState() { return lock_; }
  static void SetLockState(CursorLockMode mode) { lock_ = mode; }

 private:
  static inline bool visible_ = true;
  static inline CursorLockMode lock_ = CursorLockMode::None;
};

}  // namespace engine
