/*
 * Holds handles to cameras in a plain list and builds a fresh, sorted vector of the active ones on
 * each request, so a change of depth or enabled state shows at the next call.
 */
#include "platform/render/cameraregistry.h"

#include <algorithm>

#include "platform/render/camera.h"

namespace engine {

CameraRegistry::CameraRegistry(Engine&) {}

void CameraRegistry::Add(Camera& camera) { cameras_.emplace_back(&camera); }

void CameraRegistry::Remove(const Camera& camera) {
  // Handles that have gone empty are swept out in the same pass.
  std::erase_if(cameras_, [&camera](const Handle<Camera>& h) { return !h || h.Get() == &camera; });
}

std::vector<Camera*> CameraRegistry::Enabled() const {
  std::vector<Camera*> out;
  for (const auto& h : cameras_)
    if (Camera* c = h.Get(); c && c->IsActiveAndEnabled()) out.push_back(c);
  std::stable_sort(out.begin(), out.end(), [](const Camera* a, const Camera* b) {
    return a->Depth() != b->Depth() ? a->Depth() < b->Depth() : a->OrderKey() < b->OrderKey();
  });
  return out;
}

}  // namespace engine
