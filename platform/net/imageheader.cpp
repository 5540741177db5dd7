#include "platform/net/imageheader.h"

#include <algorithm>
#include <array>

namespace engine {
namespace {

constexpr std::array<std::uint8_t, 8> kPngSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
constexpr int kMaxSide = 16384;  // larger than any texture a device loads

std::uint32_t BigEndian32(std::span<const std::uint8_t> b) {
  return (std::uint32_t{b[0]} << 24) | (std::uint32_t{b[1]} << 16) | (std::uint32_t{b[2]} << 8) | b[3];
}

}  // namespace

std::optional<ImageHeader> ImageHeader::Read(std::span<const std::uint8_t> bytes) {
  // A PNG: signature, then the IHDR chunk (length 13) with width and height.
  if (bytes.size() >= 24 && std::equal(kPngSignature.begin(), kPngSignature.end(), bytes.begin())) {
    if (BigEndian32(bytes.subspan(8, 4)) != 13) return std::nullopt;
    const std::array<std::uint8_t, 4> ihdr{'I', 'H', 'D', 'R'};
    if (!std::equal(ihdr.begin(), ihdr.end(), bytes.begin() + 12)) return std::nullopt;
    const std::uint32_t w = BigEndian32(bytes.subspan(16, 4));
    const std::uint32_t h = BigEndian32(bytes.subspan(20, 4));
    if (w == 0 || h == 0 || w > kMaxSide || h > kMaxSide) return std::nullopt;
    return ImageHeader{Format::Png, static_cast<int>(w), static_cast<int>(h)};
  }
  // A JPEG: start-of-image marker followed by another marker.
  if (bytes.size() >= 4 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF) return ImageHeader{Format::Jpeg, 0, 0};
  return std::nullopt;
}

}  // namespace engine
