#pragma once
// A sprite drawn in a rect; a filled image shows only `fillAmount` of it.
#include <string>

#include "platform/ui/graphic.h"

namespace engine {

enum class ImageType { Simple, Sliced, Tiled, Filled };

class Image : public Graphic {
 public:
  const std::string& Sprite() const { return sprite_; }
  void SetSprite(std::string sprite) { sprite_ = std::move(sprite); }
  ImageType Type() const { return type_; }
  void SetType(ImageType type) { type_ = type; }
  float FillAmount() const { return fillAmount_; }
  void SetFillAmount(float amount);  // clamped to 0..1

  // Sizes the rect to the sprite's pixels (anchors collapse to anchorMin); a sprite of
  // unknown size leaves it alone with a warning.
  void SetNativeSize();

 private:
  std::string sprite_;
  ImageType type_ = ImageType::Simple;
  float fillAmount_ = 1.0f;
};

}  // namespace engine
