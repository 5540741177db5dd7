#pragma once
// An on-screen pedal or steering pad: the named virtual button is held for as long as
// a finger (or the mouse) rests inside its rectangle, in viewport position and size.
#include <string>

#include "platform/core/core.h"

namespace scenes {

class KitHoldButton : public engine::Behaviour {
 public:
  explicit KitHoldButton(std::string virtualName) : virtualName_(std::move(virtualName)) {}
  const std::string& VirtualName() const { return virtualName_; }
  bool Held() const { return held_; }

  void Awake() override;
  void Update() override;
  void OnDisable() override;

 private:
  bool Inside(const engine::Vector2& screenPoint) const;
  std::string virtualName_;
  bool held_ = false;
};

KitHoldButton* MakeKitHoldButton(const std::string& name, float x, float y, float w, float h,
                                 engine::Transform* parent = nullptr);

}  // namespace scenes
