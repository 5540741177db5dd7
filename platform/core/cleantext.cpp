#include "platform/core/cleantext.h"

namespace engine {
namespace {

bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// Length of the sequence a lead byte starts, 0 for a byte that cannot lead one.
size_t SequenceLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  if ((lead >> 5) == 0x6) return lead >= 0xC2 ? 2 : 0;  // C0/C1 leads are overlong
  if ((lead >> 4) == 0xE) return 3;
  if ((lead >> 3) == 0x1E) return lead <= 0xF4 ? 4 : 0;
  return 0;
}

char32_t Decode(std::string_view s) {
  auto b = [&](size_t k) { return static_cast<char32_t>(static_cast<unsigned char>(s[k])); };
  switch (s.size()) {
    case 1: return b(0);
    case 2: return ((b(0) & 0x1F) << 6) | (b(1) & 0x3F);
    case 3: return ((b(0) & 0x0F) << 12) | ((b(1) & 0x3F) << 6) | (b(2) & 0x3F);
    default: return ((b(0) & 0x07) << 18) | ((b(1) & 0x3F) << 12) | ((b(2) & 0x3F) << 6) | (b(3) & 0x3F);
  }
}

bool Unwanted(char32_t c, size_t len) {
  static constexpr char32_t kMinimum[] = {0, 0, 0x80, 0x800, 0x10000};
  if (c < kMinimum[len]) return true;                        // overlong form
  if (c >= 0xD800 && c <= 0xDFFF) return true;               // surrogate halves
  if (c > 0x10FFFF) return true;
  if (c < 0x20 || (c >= 0x7F && c <= 0x9F)) return true;     // C0, DEL, C1
  if (c == 0x2028 || c == 0x2029) return true;               // line and paragraph separators
  if (c >= 0x202A && c <= 0x202E) return true;               // embeddings and overrides
  if (c >= 0x2066 && c <= 0x2069) return true;               // isolates
  if (c == 0x200E || c == 0x200F || c == 0x061C) return true;  // direction marks
  return false;
}

}  // namespace

size_t TextLength(std::string_view text) {
  size_t n = 0;
  for (unsigned char c : text)
    if (!IsContinuation(c)) ++n;
  return n;
}

std::string CleanText(std::string_view text, size_t maxCharacters) {
  std::string out;
  size_t characters = 0;
  for (size_t i = 0; i < text.size();) {
    size_t len = SequenceLength(static_cast<unsigned char>(text[i]));
    bool whole = len > 0 && i + len <= text.size();
    for (size_t k = 1; whole && k < len; ++k) whole = IsContinuation(static_cast<unsigned char>(text[i + k]));
    if (!whole) {  // a broken sequence: drop its first byte and look again
      ++i;
      continue;
    }
    std::string_view one = text.substr(i, len);
    i += len;
    if (Unwanted(Decode(one), len)) continue;
    if (characters == maxCharacters) break;
    out.append(one);
    ++characters;
  }
  return out;
}

}  // namespace engine
