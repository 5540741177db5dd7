#include "kit/foundations/guiimage.h"

#include "platform/ui/image.h"
#include "platform/ui/rawimage.h"

namespace QVX::Basics {

namespace {
void SetAlpha(engine::Graphic* graphic, float alpha) {
  if (!graphic) return;
  engine::Color c = graphic->GetColor();
  c.a = alpha;
  graphic->SetColor(c);
}
}  // namespace

void GuiImage::StartExtended() {
  imageComponent.Reset(GetGameObject().GetComponent<engine::Image>());
  rawImageComponent.Reset(GetGameObject().GetComponent<engine::RawImage>());
}

void GuiImage::UpdateExtended() {
  SetAlpha(imageComponent.Get(), fading);
  SetAlpha(rawImageComponent.Get(), fading);
}

}  // namespace QVX::Basics
