#pragma once
// A scroll position in 0..1 with a handle size in 0..1; onValueChanged hears every change.
#include "platform/ui/event.h"
#include "platform/ui/selectable.h"

namespace engine {

class Scrollbar : public Selectable {
 public:
  Event<float> onValueChanged;

  float Value() const { return value_; }
  void SetValue(float v);  // clamped to 0..1
  float Size() const { return size_; }
  void SetSize(float s);   // clamped to 0..1

 private:
  float value_ = 0.0f;
  float size_ = 0.2f;
};

}  // namespace engine
