#pragma once
// An on-screen kit button held like a pedal: its named virtual button reads as held
// for as long as the mouse button or a touch stays on it, and is released when the
// finger lifts or slides off.
#include <string>

#include "kit/foundations/button2d.h"

namespace scenes {

class KitHoldButton : public QVX::Generic::Button2D {
 public:
  explicit KitHoldButton(std::string virtualName) : virtualName_(std::move(virtualName)) {}
  const std::string& VirtualName() const { return virtualName_; }
  bool Held() const { return held_; }

  void Load() override;
  void UpdateExtended() override;
  void OnDisable() override;

 private:
  bool PressedNow();
  std::string virtualName_;
  bool held_ = false;
};

// A hold button object at viewport position (x, y) with viewport size (w, h).
KitHoldButton* MakeKitHoldButton(const std::string& name, float x, float y, float w, float h,
                                 engine::Transform* parent = nullptr);

}  // namespace scenes
