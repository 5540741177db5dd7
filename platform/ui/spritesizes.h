#pragma once
// Pixel sizes of the sprites by name, for SetNativeSize. Content registers them once.
#include <string>
#include <string_view>

#include "platform/core/mathf.h"

namespace engine {

class SpriteSizes {
 public:
  static void Register(std::string sprite, const Vector2& size);
  static bool TryGet(std::string_view sprite, Vector2& size);
  static void Clear();
};

}  // namespace engine
