/*
 * Looks up a graphic's rect and canvas through its object on each call and keeps neither, so
 * reparenting leaves nothing stale here.
 */
#include "platform/ui/graphic.h"

#include "platform/core/gameobject.h"
#include "platform/ui/canvas.h"
#include "platform/ui/recttransform.h"

namespace engine {

RectTransform& Graphic::GetRectTransform() const { return RectTransform::Of(GetGameObject()); }

Canvas* Graphic::GetCanvas() const { return GetGameObject().GetComponentInParent<Canvas>(true); }

}  // namespace engine
