/*
 * Each setter ends in SetValue, which stores the clamped value before telling listeners, and only
 * if it differs.
 */
#include "platform/ui/slider.h"

#include <cmath>

#include "platform/core/mathf.h"

namespace engine {

float Slider::ClampValue(float v) const {
  // NaN equals nothing, itself included, so the change test in SetValue would pass every time.
  if (std::isnan(v)) v = min_;
  float c = Mathf::Clamp(v, min_, max_);
  return wholeNumbers_ ? static_cast<float>(Mathf::RoundToInt(c)) : c;
}

void Slider::SetValue(float v) {
  float c = ClampValue(v);
  if (c == value_) return;
  value_ = c;
  onValueChanged.Invoke(value_);
}

void Slider::SetMinValue(float v) {
  min_ = v;
  SetValue(value_);
}

void Slider::SetMaxValue(float v) {
  max_ = v;
  SetValue(value_);
}

void Slider::SetWholeNumbers(bool on) {
  wholeNumbers_ = on;
  SetValue(value_);
}

}  // namespace engine
