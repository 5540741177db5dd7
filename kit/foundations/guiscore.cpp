/*
 * Steps the pop animation when it is enabled, then writes the fading to the text's alpha.
 */
#include "kit/foundations/guiscore.h"

#include "kit/foundations/graphicalpha.h"
#include "platform/ui/text.h"

namespace QVX::Basics {

void GuiScore::UpdateExtended() {
  if (scaleAnimation) scaleSpline.Step(GetTransform());
  SetGraphicAlpha(scaleSpline.Text(), fading);
}

}  // namespace QVX::Basics
