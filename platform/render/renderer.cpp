/*
 * Manages material slots that start out shared and become private copies when first asked for
 * through Own. materials_ and owned_ run in parallel, so whatever changes one must change the
 * other.
 */
#include "platform/render/renderer.h"

namespace engine {

Material* Renderer::SharedMaterial() const { return materials_.empty() ? nullptr : materials_.front().get(); }

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
  if (materials_.empty()) {
    materials_.push_back(std::move(material));
    owned_.push_back(false);
    return;
  }
  materials_.front() = std::move(material);
  owned_.front() = false;
}

void Renderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
  materials_ = std::move(materials);
  owned_.assign(materials_.size(), false);
}

Material* Renderer::Own(size_t slot) {
  if (slot >= materials_.size() || !materials_[slot]) return nullptr;
  // Copies once per slot until a setter clears the flag, so edits made through the pointer
  // persist.
  if (!owned_[slot]) {
    auto copy = std::make_shared<Material>(*materials_[slot]);
    copy->SetName(copy->Name() + " (Instance)");
    materials_[slot] = std::move(copy);
    owned_[slot] = true;
  }
  return materials_[slot].get();
}

Material* Renderer::GetMaterial() { return Own(0); }

std::vector<Material*> Renderer::GetMaterials() {
  std::vector<Material*> out;
  // Empty slots give null entries, which keeps the result's indices equal to the slot numbers.
  for (size_t i = 0; i < materials_.size(); ++i) out.push_back(Own(i));
  return out;
}

}  // namespace engine
