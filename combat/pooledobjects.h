#pragma once
// The one rule every pool of short-lived combat objects follows: a pool grows to its
// maximum before it reuses anything, then hands out its first switched-off object in
// creation order, and gives none while every object is in use. Objects return to their
// pool by switching themselves off; none is ever destroyed by its pool.
#include <functional>
#include <vector>

#include "platform/core/core.h"

class Pooledobjects {
 public:
  Pooledobjects() = delete;

  using Pool = std::vector<engine::Handle<engine::GameObject>>;
  using Maker = std::function<engine::GameObject*()>;

  // The next object of `pool`: a newly made one (as made, on or off) while the pool holds
  // fewer than `maximum`, else its first switched-off object, switched on; null when all
  // are in use or nothing could be made. A member destroyed elsewhere is made anew in its
  // place, so the pool never holds more than `maximum`.
  static engine::GameObject* Take(Pool& pool, int maximum, const Maker& make);
  // The first switched-off object of `pool`, left off; null when every one is in use.
  static engine::GameObject* FirstSwitchedOff(const Pool& pool);
};
