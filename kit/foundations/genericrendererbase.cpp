/*
 * Switches off the renderers collected once at Start and lets a countdown in Update switch them
 * back on; renderers added later are not affected.
 */
#include "kit/foundations/genericrendererbase.h"

#include "kit/foundations/basicfunctions.h"
#include "platform/render/renderer.h"

namespace QVX::Generic {

void GenericRendererBase::Start() {
  std::vector<engine::Renderer*> found;
  QVX::Basics::BasicFunctions::GetAllChildRenderers(&GetTransform(), found);
  for (engine::Renderer* r : found) rendererList.emplace_back(r);
}

void GenericRendererBase::SetAll(bool on) {
  for (const auto& handle : rendererList)
    if (engine::Renderer* r = handle.Get()) r->SetEnabled(on);
}

void GenericRendererBase::HideRenderers() {
  SetAll(false);
  renderersHaveToBeEnabled = true;
  timeToEnableRenderers = HIDE_TIME;
}

void GenericRendererBase::Update() {
  // The flag starts as true with no time left, so the first Update also switches every listed
  // renderer on.
  if (!renderersHaveToBeEnabled) return;
  timeToEnableRenderers -= engine::Time::DeltaTime();
  if (timeToEnableRenderers > 0.0f) return;
  renderersHaveToBeEnabled = false;
  SetAll(true);
}

}  // namespace QVX::Generic
