#pragma once
// What the first bytes of a downloaded image say about it. Only PNG and JPEG become
// sprites; anything else is refused before the game sees it.
#include <cstdint>
#include <optional>
#include <span>

namespace engine {

struct ImageHeader {
  enum class Format { Png, Jpeg };
  Format format = Format::Png;
  int width = 0;   // 0 when the header does not say (JPEG keeps it in a later segment)
  int height = 0;

  // Null unless `bytes` start like a PNG (signature and a sane IHDR) or a JPEG.
  static std::optional<ImageHeader> Read(std::span<const std::uint8_t> bytes);
};

}  // namespace engine
