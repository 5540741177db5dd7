#pragma once
// The alpha of a screen graphic (image, raw image, text), the kit faders' one output.
#include "platform/ui/graphic.h"

namespace QVX::Basics {

inline void SetGraphicAlpha(engine::Graphic* graphic, float alpha) {
  if (!graphic) return;
  engine::Color c = graphic->GetColor();
  c.a = alpha;
  graphic->SetColor(c);
}

}  // namespace QVX::Basics
