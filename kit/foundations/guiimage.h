#pragma once
// A fader on the alpha of its object's image and raw image.
#include "kit/foundations/guigeneric.h"

namespace engine {
class Image;
class RawImage;
}  // namespace engine

namespace QVX::Basics {

class GuiImage : public GuiGeneric {
 public:
  engine::Handle<engine::Image> imageComponent;
  engine::Handle<engine::RawImage> rawImageComponent;

  void StartExtended() override;
  void UpdateExtended() override;
};

}  // namespace QVX::Basics
