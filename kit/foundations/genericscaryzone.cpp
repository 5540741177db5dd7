/*
 * Gathers the safe zones under `safeZone` and their probability total on Awake, and draws one of
 * them by weight on request.
 */
#include "kit/foundations/genericscaryzone.h"

#include "platform/render/renderer.h"

namespace QVX::Generic {

void GenericScaryZone::Awake() {
  if (hideRendererIfExists)
    if (engine::Renderer* r = GetGameObject().GetComponent<engine::Renderer>()) r->SetEnabled(false);
  if (engine::GameObject* zone = safeZone.Get()) {
    for (engine::Transform* child : zone->GetTransform().Children()) {
      if (GenericSafeZone* safe = child->GetGameObject().GetComponent<GenericSafeZone>()) {
        safeZonesList.emplace_back(safe);
        safeZoneTotalProbability += safe->probability;
      }
    }
  }
  AwakeExtended();
}

engine::Transform* GenericScaryZone::GetSafeZone() {
  engine::Transform* fallback = safeZone ? &safeZone->GetTransform() : nullptr;
  if (safeZonesList.empty()) return fallback;
  // With probabilities 100 and 300, a draw of 150 passes the first sum (100) and takes the second
  // zone (400). A zone gone since Awake still counts in the total, so some draws can end in the
  // fallback.
  const float r = engine::Random::Range(0.0f, safeZoneTotalProbability);
  float sum = 0.0f;
  for (const auto& h : safeZonesList) {
    GenericSafeZone* zone = h.Get();
    if (!zone) continue;
    sum += zone->probability;
    if (sum > r) return &zone->GetTransform();
  }
  return fallback;
}

}  // namespace QVX::Generic
