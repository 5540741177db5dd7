/*
 * Looks up the image and raw image once at start, then writes the fading to both alphas each
 * frame; SetGraphicAlpha skips whichever is missing.
 */
#include "kit/foundations/guiimage.h"

#include "kit/foundations/graphicalpha.h"
#include "platform/ui/image.h"
#include "platform/ui/rawimage.h"

namespace QVX::Basics {

void GuiImage::StartExtended() {
  imageComponent.Reset(GetGameObject().GetComponent<engine::Image>());
  rawImageComponent.Reset(GetGameObject().GetComponent<engine::RawImage>());
}

void GuiImage::UpdateExtended() {
  SetGraphicAlpha(imageComponent.Get(), fading);
  SetGraphicAlpha(rawImageComponent.Get(), fading);
}

}  // namespace QVX::Basics
