#pragma once
// A value between a minimum and a maximum, optionally whole numbers. Changing the
// bounds clamps the value again; onValueChanged hears every change.
#include "platform/ui/event.h"
#include "platform/ui/selectable.h"

namespace engine {

class Slider : public Selectable {
 public:
  Event<float> onValueChanged;

  float MinValue() const { return min_; }
  void SetMinValue(float v);
  float MaxValue() const { return max_; }
  void SetMaxValue(float v);
  bool WholeNumbers() const { return wholeNumbers_; }
  void SetWholeNumbers(bool on);
  float Value() const { return value_; }
  void SetValue(float v);

 private:
  float ClampValue(float v) const;

  float min_ = 0.0f;
  float max_ = 1.0f;
  bool wholeNumbers_ = false;
  float value_ = 0.0f;
};

}  // namespace engine
