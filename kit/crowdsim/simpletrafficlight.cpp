/*
 * Shows a pedestrian light's state by swapping materials or by tinting. DoOnGreen and DoOnRed both
 * go through Show, which uses the renderer found by AwakeExtended.
 */
#include "kit/crowdsim/simpletrafficlight.h"

#include "kit/crowdsim/genericobject.h"
#include "platform/render/material.h"
#include "platform/render/renderer.h"

namespace QVX::Crowdsim {

void SimpleTrafficLight::AwakeExtended() {
  GetGameObject().AddComponent<GenericObject>();  // the pedestrian handler switches it by distance
  TakeLookParts(actualRenderer, TimeText);
}

void SimpleTrafficLight::Show(const std::shared_ptr<engine::Material>& material, const engine::Color& colour) {
  // Both materials must be set; with just one, both states are tinted, so the two never mix.
  if (!materialForGreen || !materialForRed) {
    Tint(actualRenderer.Get(), colour);
    return;
  }
  if (engine::Renderer* own = actualRenderer.Get()) own->SetSharedMaterial(material);
  for (const auto& h : listOfObjectsToChangeMaterial) {
    engine::Renderer* renderer = h.Get();
    if (!renderer) continue;
    // An index of 1 changes the second of three materials and skips a renderer that has one.
    if (SubMaterialIndex == -1) {
      renderer->SetSharedMaterial(material);
    } else if (SubMaterialIndex >= 0 && SubMaterialIndex < renderer->MaterialCount()) {
      // Only that slot changes; a renderer with fewer slots is left alone.
      std::vector<std::shared_ptr<engine::Material>> materials = renderer->SharedMaterials();
      materials[static_cast<size_t>(SubMaterialIndex)] = material;
      // The edited vector is a local one, so it has to be set back.
      renderer->SetSharedMaterials(std::move(materials));
    }
  }
}

}  // namespace QVX::Crowdsim
