/*
 * Routes the object's enable and disable events through one helper, which gives canvas, raycaster
 * and scaler the same state and passes over one that is absent.
 */
#include "combat/canvashandler.h"

#include "platform/ui/canvas.h"
#include "platform/ui/canvasscaler.h"
#include "platform/ui/graphicraycaster.h"

using namespace engine;

void Canvashandler::OnEnable() { Switch(true); }

void Canvashandler::OnDisable() { Switch(false); }

void Canvashandler::Switch(bool on) {
  if (Canvas* canvas = GetComponent<Canvas>()) canvas->SetEnabled(on);
  if (GraphicRaycaster* raycaster = GetComponent<GraphicRaycaster>()) raycaster->SetEnabled(on);
  if (CanvasScaler* scaler = GetComponent<CanvasScaler>()) scaler->SetEnabled(on);
}
