/*
 * Turns key levels, mouse movement or wheel scroll into a raw and a final value per frame. The
 * factories fix an axis's source; Sample computes the raw value from it and, for keys alone,
 * passes it through Smooth, which carries the previous value forward.
 */
#include "platform/input/inputaxis.h"

namespace engine {

namespace {
// The IsKey test lets unset alternates stay None: they read as not held.
bool HeldKey(const KeyStates& keys, KeyCode key, uint64_t frame) {
  return IsKey(key) && keys[KeyIndex(key)].Held(frame);
}
}  // namespace

InputAxis InputAxis::FromKeys(std::string name, Keys keys, float sensitivity, float gravity, bool snap) {
  InputAxis a(std::move(name), Source::Keys);
  a.keys_ = keys;
  a.sensitivity_ = sensitivity;
  a.gravity_ = gravity;
  a.snap_ = snap;
  return a;
}

InputAxis InputAxis::FromMouse(std::string name, Source source, float scale) {
  InputAxis a(std::move(name), source);
  a.scale_ = scale;
  return a;
}

std::vector<InputAxis> InputAxis::Defaults() {
  std::vector<InputAxis> axes;
  axes.push_back(FromKeys("Horizontal", {KeyCode::A, KeyCode::D, KeyCode::LeftArrow, KeyCode::RightArrow}));
  axes.push_back(FromKeys("Vertical", {KeyCode::S, KeyCode::W, KeyCode::DownArrow, KeyCode::UpArrow}));
  axes.push_back(FromMouse("Mouse X", Source::MouseX));
  axes.push_back(FromMouse("Mouse Y", Source::MouseY));
  axes.push_back(FromMouse("Mouse ScrollWheel", Source::ScrollWheel));
  return axes;
}

float InputAxis::Smooth(float current, float raw, float dt, float sensitivity, float gravity, bool snap) {
  if (raw == 0.0f) return Mathf::MoveTowards(current, 0.0f, gravity * dt);
  // Dropping to 0 first skips the way back: from 0.5 with raw -1, sensitivity 3 and dt 0.1 the
  // result is -0.3, where without snap it would be 0.2.
  if (snap && current != 0.0f && (current > 0.0f) != (raw > 0.0f)) current = 0.0f;
  return Mathf::MoveTowards(current, raw, sensitivity * dt);
}

void InputAxis::Sample(const KeyStates& keys, uint64_t frame, const Vector2& mouseDelta, const Vector2& scroll,
                       float dt) {
  switch (source_) {
    case Source::Keys: {
      bool neg = HeldKey(keys, keys_.negative, frame) || HeldKey(keys, keys_.altNegative, frame);
      bool pos = HeldKey(keys, keys_.positive, frame) || HeldKey(keys, keys_.altPositive, frame);
      // Opposite keys cancel to 0, so holding both lets the axis fall at gravity, as with neither
      // held.
      raw_ = (pos ? 1.0f : 0.0f) - (neg ? 1.0f : 0.0f);
      value_ = Smooth(value_, raw_, dt, sensitivity_, gravity_, snap_);
      return;
    }
    case Source::MouseX: raw_ = mouseDelta.x * scale_; break;
    case Source::MouseY: raw_ = mouseDelta.y * scale_; break;
    case Source::ScrollWheel: raw_ = scroll.y * scale_; break;
  }
  // Mouse sources only; the key case returned above, keeping its smoothed value.
  value_ = raw_;
}

}  // namespace engine
