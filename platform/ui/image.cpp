/*
 * Keeps the fill within range and sizes an image's rect from the table of sprite sizes.
 */
#include "platform/ui/image.h"

#include "platform/core/log.h"
#include "platform/ui/recttransform.h"
#include "platform/ui/spritesizes.h"
#include "platform/ui/unitinterval.h"

namespace engine {

void Image::SetFillAmount(float amount) { fillAmount_ = ClampUnit(amount); }

void Image::SetNativeSize() {
  if (sprite_.empty()) return;
  Vector2 size;
  if (!SpriteSizes::TryGet(sprite_, size)) {
    Debug::LogWarning("SetNativeSize: no size known for sprite '" + sprite_ + "' on '" + Name() + "'");
    return;
  }
  RectTransform& rt = GetRectTransform();
  // With both anchors equal their span is zero, so the size delta alone becomes the size: 64x32
  // gives a 64x32 rect.
  rt.SetAnchorMax(rt.AnchorMin());
  rt.SetSizeDelta(size);
}

}  // namespace engine
