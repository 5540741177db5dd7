#pragma once
// One named axis of the device: from a pair of keys (with alternates), smoothed toward
// its raw value, or from the mouse's movement or wheel this frame.
#include <string>
#include <vector>

#include "platform/core/mathf.h"
#include "platform/input/buttonstate.h"

namespace engine {

class InputAxis {
 public:
  enum class Source { Keys, MouseX, MouseY, ScrollWheel };
  struct Keys {
    KeyCode negative = KeyCode::None;
    KeyCode positive = KeyCode::None;
    KeyCode altNegative = KeyCode::None;
    KeyCode altPositive = KeyCode::None;
  };

  // Key axes move toward the raw value at `sensitivity` units per second, fall back to
  // 0 at `gravity`, and with `snap` jump to 0 when the raw value reverses.
  static InputAxis FromKeys(std::string name, Keys keys, float sensitivity = 3.0f, float gravity = 3.0f,
                            bool snap = true);
  // Mouse axes are this frame's movement (or wheel) times `scale`, unsmoothed.
  static InputAxis FromMouse(std::string name, Source source, float scale = 0.1f);
  // Horizontal, Vertical, Mouse X, Mouse Y, Mouse ScrollWheel.
  static std::vector<InputAxis> Defaults();

  const std::string& Name() const { return name_; }
  float Value() const { return value_; }
  float Raw() const { return raw_; }

  // One frame of unscaled time `dt`.
  void Sample(const KeyStates& keys, uint64_t frame, const Vector2& mouseDelta, const Vector2& scroll, float dt);

 private:
  InputAxis(std::string name, Source source) : name_(std::move(name)), source_(source) {}
  static float Smooth(float current, float raw, float dt, float sensitivity, float gravity, bool snap);

  std::string name_;
  Source source_;
  Keys keys_;
  float sensitivity_ = 3.0f;
  float gravity_ = 3.0f;
  bool snap_ = true;
  float scale_ = 1.0f;
  float value_ = 0.0f;
  float raw_ = 0.0f;
};

}  // namespace engine
