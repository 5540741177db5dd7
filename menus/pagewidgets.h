#pragma once
// What the menu pages write into their widgets, for references that may be empty.
#include "platform/core/core.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace pagewidgets {

// Shows a whole number in the text, if there is one.
void Write(const engine::Handle<engine::Text>& text, int value);
// A carousel's arrows: both fully opaque, then the one at an end of the list half
// transparent. Nothing without both arrows.
void DimArrows(engine::Image* previous, engine::Image* next, bool atFirst, bool atLast);

}  // namespace pagewidgets
