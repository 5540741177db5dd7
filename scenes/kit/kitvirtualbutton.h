#pragma once
// An on-screen kit button that presses and releases a named virtual button: the press
// reads as down in its frame (for whatever updates after it) and as released in the
// next frame for everybody.
#include <string>

#include "kit/foundations/button2d.h"

namespace scenes {

class KitVirtualButton : public QVX::Generic::Button2D {
 public:
  explicit KitVirtualButton(std::string virtualName) : virtualName_(std::move(virtualName)) {}
  const std::string& VirtualName() const { return virtualName_; }

  void Load() override;
  void DoWhenDetected() override;

 private:
  std::string virtualName_;
};

// A button object at viewport position (x, y) with viewport size (w, h).
KitVirtualButton* MakeKitVirtualButton(const std::string& name, float x, float y, float w, float h,
                                       engine::Transform* parent = nullptr);

}  // namespace scenes
