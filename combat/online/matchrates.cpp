#include "combat/online/matchrates.h"

#include "combat/online/droppedcall.h"

namespace matchrates {

SenderRate& Warnings() {
  static SenderRate rate(droppedcall::kLinesPerSecond, droppedcall::kLinesAtOnce);
  return rate;
}

// A body is dressed once; a member who keeps dressing it is not heard every time.
SenderRate& Dresses() {
  static SenderRate rate(1.0, 3.0);
  return rate;
}

// Each bot's teams are told once as it lands; a flood of them is not logged line by line.
SenderRate& Teams() {
  static SenderRate rate(10.0, 30.0);
  return rate;
}

void Clear() {
  Warnings().Clear();
  Dresses().Clear();
  Teams().Clear();
}

}  // namespace matchrates
