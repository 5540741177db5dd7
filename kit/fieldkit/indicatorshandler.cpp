/*
 * Caches the layer's rectangle on waking, or on the first request if another object asks before
 * that.
 */
#include "kit/fieldkit/indicatorshandler.h"

#include "platform/ui/recttransform.h"

namespace QVX::Fieldkit {

void IndicatorsHandler::Awake() { actualRect.Reset(&engine::RectTransform::Of(GetGameObject())); }

engine::RectTransform* IndicatorsHandler::ActualRect() {
  if (!actualRect) actualRect.Reset(&engine::RectTransform::Of(GetGameObject()));
  return actualRect.Get();
}

}  // namespace QVX::Fieldkit
