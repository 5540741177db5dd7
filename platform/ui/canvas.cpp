/*
 * Works out a canvas's scale and whether it is a screen root, and has its RectTransform lay out
 * the tree again when the mode or the factor is set. While enabled, the canvas is registered with
 * the EventSystem, which asks it for layout and looks for pointer targets on it.
 */
#include "platform/ui/canvas.h"

#include <string>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/ui/canvasscaler.h"
#include "platform/ui/eventsystem.h"
#include "platform/ui/recttransform.h"
#include "platform/ui/screen.h"

namespace engine {

void Canvas::SetRenderMode(RenderMode mode) {
  mode_ = mode;
  SyncLayout();
}

float Canvas::ScaleFactor() const {
  const CanvasScaler* scaler = GetComponent<CanvasScaler>();
  if (scaler && scaler->Enabled())
    return scaler->ScaleFactorFor({static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())});
  return scaleFactor_;
}

void Canvas::SetScaleFactor(float factor) {
  // Written as a negation so that NaN, which fails every comparison, is refused too.
  if (!(factor > 0.0f)) {
    Debug::LogError("Canvas '" + Name() + "': scale factor must be above 0, not " + std::to_string(factor));
    return;
  }
  // Kept even while an enabled CanvasScaler overrides it; ScaleFactor falls back to it once that
  // scaler is disabled.
  scaleFactor_ = factor;
  SyncLayout();
}

bool Canvas::IsRootCanvas() const {
  const Transform* parent = GetTransform().Parent();
  // The search starts at the parent, since this object's own Canvas would otherwise be found.
  return !parent || !parent->GetGameObject().GetComponentInParent<Canvas>(true);
}

bool Canvas::IsScreenRoot() const { return mode_ != RenderMode::WorldSpace && IsRootCanvas(); }

RectTransform& Canvas::GetRectTransform() const { return RectTransform::Of(GetGameObject()); }

void Canvas::SyncLayout() { GetRectTransform().SyncTree(); }

void Canvas::SyncLayoutIfChanged() {
  if (RectTransform& rt = GetRectTransform(); rt.RootChanged()) rt.SyncTree();
}

void Canvas::OnEnable() {
  SyncLayout();
  Engine::Current().Service<EventSystem>().AddCanvas(*this);
}

void Canvas::OnDisable() {
  // The engine may be tearing down: never create the event system from here.
  if (EventSystem* es = Engine::Current().FindService<EventSystem>()) es->RemoveCanvas(*this);
}

}  // namespace engine
