/*
 * Clamps before comparing, so setting a bar at 1 to 5 changes nothing and stays silent.
 */
#include "platform/ui/scrollbar.h"

#include "platform/ui/unitinterval.h"

namespace engine {

void Scrollbar::SetValue(float v) {
  float c = ClampUnit(v);
  if (c == value_) return;
  value_ = c;
  onValueChanged.Invoke(value_);
}

void Scrollbar::SetSize(float s) { size_ = ClampUnit(s); }

}  // namespace engine
