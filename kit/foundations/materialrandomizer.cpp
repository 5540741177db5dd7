/*
 * Mirrors the object about half the time by negating its x scale, then gives its renderer a random
 * material from the list. Mirroring comes first, so it can happen even when no material is set.
 */
#include "kit/foundations/materialrandomizer.h"

#include <algorithm>

#include "platform/render/renderer.h"

namespace QVX::Generic {

void MaterialRandomizer::RandomizeMaterial() {
  if (engine::Random::RangeInt(0, 100) < 50) {
    engine::Vector3 scale = GetTransform().LocalScale();
    scale.x = -scale.x;
    GetTransform().SetLocalScale(scale);
  }
  auto* renderer = GetGameObject().GetComponent<engine::Renderer>();
  if (!renderer || materialList.empty()) {
    engine::Debug::Log("NOTE -> perhaps some work is not finished");
    return;
  }
  const int last = static_cast<int>(materialList.size()) - 1;
  // With 4 materials, a draw of 4 would be cut to 3, the last entry.
  const int pick = std::min(engine::Random::RangeInt(0, last + 1), last);
  renderer->SetSharedMaterial(materialList[static_cast<size_t>(pick)]);
}

}  // namespace QVX::Generic
