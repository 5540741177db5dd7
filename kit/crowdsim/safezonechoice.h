#pragma once
// The safe zones under a holder object, weighted by their probabilities: what the
// scaring helpers send pedestrians to.
#include <vector>

#include "kit/foundations/genericsafezone.h"

namespace QVX::Crowdsim {

struct SafeZoneChoice {
  // Every child of `holder` with a safe zone, and the sum of their probabilities.
  static void Collect(engine::GameObject* holder, std::vector<engine::Handle<QVX::Generic::GenericSafeZone>>& list,
                      float& total);
  // r in [0, total), the first zone whose running sum passes r; `holder` itself when
  // there are no safe zones.
  static engine::GameObject* Pick(const std::vector<engine::Handle<QVX::Generic::GenericSafeZone>>& list, float total,
                                  engine::GameObject* holder);
  // Zone k of the list, or null when k is out of it or the zone is gone.
  static engine::GameObject* At(const std::vector<engine::Handle<QVX::Generic::GenericSafeZone>>& list, int k);
};

}  // namespace QVX::Crowdsim
