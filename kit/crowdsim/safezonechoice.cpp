/*
 * Gathers the safe zones among a holder's direct children and draws one by weight. Pick needs the
 * total that Collect computed for the same list.
 */
#include "kit/crowdsim/safezonechoice.h"

namespace QVX::Crowdsim {

using QVX::Generic::GenericSafeZone;

void SafeZoneChoice::Collect(engine::GameObject* holder, std::vector<engine::Handle<GenericSafeZone>>& list,
                             float& total) {
  list.clear();
  total = 0.0f;
  if (!holder) return;
  for (engine::Transform* child : holder->GetTransform().Children()) {
    if (GenericSafeZone* zone = child->GetGameObject().GetComponent<GenericSafeZone>()) {
      list.emplace_back(zone);
      total += zone->probability;
    }
  }
}

// With weights 1 and 3 the total is 4: a roll of 0.5 gives the first zone, 2.5 the second.
engine::GameObject* SafeZoneChoice::Pick(const std::vector<engine::Handle<GenericSafeZone>>& list, float total,
                                         engine::GameObject* holder) {
  if (list.empty()) return holder;
  const float r = engine::Random::Range(0.0f, total);
  float sum = 0.0f;
  for (const auto& handle : list) {
    GenericSafeZone* zone = handle.Get();
    // A vanished zone's weight remains in the total, so a high roll can pass the end of the list
    // and yield the holder.
    if (!zone) continue;
    sum += zone->probability;
    if (r < sum) return &zone->GetGameObject();
  }
  return holder;
}

engine::GameObject* SafeZoneChoice::At(const std::vector<engine::Handle<GenericSafeZone>>& list, int k) {
  if (k < 0 || k >= static_cast<int>(list.size())) return nullptr;
  GenericSafeZone* zone = list[static_cast<size_t>(k)].Get();
  return zone ? &zone->GetGameObject() : nullptr;
}

}  // namespace QVX::Crowdsim
