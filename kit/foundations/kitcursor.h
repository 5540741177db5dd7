#pragma once
// The pointer's visibility and lock as kit code sets them: shown and free, or hidden
// and locked to the view.
namespace QVX::Basics {

class KitCursor {
 public:
  static void SetFree(bool free) {
    visible_ = free;
    locked_ = !free;
  }
  static bool Visible() { return visible_; }
  static bool Locked() { return locked_; }

 private:
  static inline bool visible_ = true;
  static inline bool locked_ = false;
};

}  // namespace QVX::Basics
