#pragma once
// A texture drawn in a rect.
#include <string>

#include "platform/ui/graphic.h"

namespace engine {

class RawImage : public Graphic {
 public:
  const std::string& Texture() const { return texture_; }
  void SetTexture(std::string texture) { texture_ = std::move(texture); }

 private:
  std::string texture_;
};

}  // namespace engine
