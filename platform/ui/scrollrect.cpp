/*
 * The per-axis setters come through here too, so both axes share one clamp.
 */
#include "platform/ui/scrollrect.h"

#include "platform/ui/unitinterval.h"

namespace engine {

void ScrollRect::SetNormalizedPosition(const Vector2& p) { position_ = {ClampUnit(p.x), ClampUnit(p.y)}; }

}  // namespace engine
