#include "kit/fieldkit/minimapbase.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/recttransform.h"

namespace QVX::Fieldkit {

void MinimapBase::Awake() { actualRect.Reset(&engine::RectTransform::Of(GetGameObject())); }

float MinimapBase::GetMapRadius() {
  // The handler above wakes first and asks before this disc has woken.
  if (!actualRect) actualRect.Reset(&engine::RectTransform::Of(GetGameObject()));
  const engine::Vector3 corner = actualRect->GetLocalCorners()[0];
  return std::min(std::fabs(corner.x), std::fabs(corner.y));
}

}  // namespace QVX::Fieldkit
