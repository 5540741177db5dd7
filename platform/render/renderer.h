#pragma once
// What every renderer holds: whether it draws, its shadows, and its materials. Shared
// materials may be used by many renderers; GetMaterial gives this renderer its own copy
// on first use, so changing it changes no other renderer.
#include <memory>
#include <vector>

#include "platform/core/component.h"
#include "platform/render/material.h"

namespace engine {

enum class ShadowCastingMode { Off, On, TwoSided, ShadowsOnly };

class Renderer : public Component {
 public:
  ShadowCastingMode GetShadowCastingMode() const { return shadowCasting_; }
  void SetShadowCastingMode(ShadowCastingMode mode) { shadowCasting_ = mode; }
  bool ReceiveShadows() const { return receiveShadows_; }
  void SetReceiveShadows(bool on) { receiveShadows_ = on; }

  // The first slot; null when there are no materials.
  Material* SharedMaterial() const;
  void SetSharedMaterial(std::shared_ptr<Material> material);
  const std::vector<std::shared_ptr<Material>>& SharedMaterials() const { return materials_; }
  void SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials);
  // This renderer's own copies ("<name> (Instance)"), made on first use.
  Material* GetMaterial();
  std::vector<Material*> GetMaterials();
  int MaterialCount() const { return static_cast<int>(materials_.size()); }

 private:
  Material* Own(size_t slot);

  ShadowCastingMode shadowCasting_ = ShadowCastingMode::On;
  bool receiveShadows_ = true;
  std::vector<std::shared_ptr<Material>> materials_;
  std::vector<bool> owned_;  // slot already holds this renderer's own copy
};

}  // namespace engine
