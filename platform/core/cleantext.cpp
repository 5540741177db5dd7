#include "platform/core/cleantext.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <vector>

#include "platform/core/combiningmarks.h"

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

// A sequence that is no character at all.
bool Malformed(char32_t c, size_t len) {
  static constexpr char32_t kMinimum[] = {0, 0, 0x80, 0x800, 0x10000};
  if (c < kMinimum[len]) return true;           // overlong form
  if (c >= 0xD800 && c <= 0xDFFF) return true;  // surrogate halves
  return c > 0x10FFFF;
}

bool IsControl(char32_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F); }  // C0, DEL, C1

struct Range {
  char32_t first, last;
};

// Format characters and the others that draw nothing yet change what is around them:
// direction marks and overrides, zero-width spaces and joiners, the soft hyphen, fillers,
// variation selectors, tags, and the line and paragraph separators. Sorted.
constexpr Range kInvisible[] = {
    {0x00AD, 0x00AD},   {0x034F, 0x034F},   {0x0600, 0x0605},   {0x061C, 0x061C},   {0x06DD, 0x06DD},
    {0x070F, 0x070F},   {0x0890, 0x0891},   {0x08E2, 0x08E2},   {0x115F, 0x1160},   {0x17B4, 0x17B5},
    {0x180B, 0x180F},   {0x200B, 0x200F},   {0x2028, 0x202E},   {0x2060, 0x206F},   {0x3164, 0x3164},
    {0xFE00, 0xFE0F},   {0xFEFF, 0xFEFF},   {0xFFA0, 0xFFA0},   {0xFFF0, 0xFFFB},   {0x110BD, 0x110BD},
    {0x110CD, 0x110CD}, {0x13430, 0x1343F}, {0x1BCA0, 0x1BCA3}, {0x1D173, 0x1D17A}, {0xE0000, 0xE0FFF},
};

bool IsInvisible(char32_t c) {
  auto it = std::upper_bound(std::begin(kInvisible), std::end(kInvisible), c,
                             [](char32_t v, const Range& r) { return v < r.first; });
  return it != std::begin(kInvisible) && c <= std::prev(it)->last;
}

bool IsSpace(char32_t c) {
  return c == 0x20 || c == 0xA0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200A) || c == 0x202F || c == 0x205F ||
         c == 0x3000;
}

// Walks `text` a character at a time: `whole(bytes, code point)` for each well-formed
// one, `stray(byte)` for each byte of a broken or malformed sequence.
template <class Whole, class Stray>
void ForEachCharacter(std::string_view text, Whole whole, Stray stray) {
  for (size_t i = 0; i < text.size();) {
    const size_t len = SequenceLength(static_cast<unsigned char>(text[i]));
    bool ok = len > 0 && i + len <= text.size();
    for (size_t k = 1; ok && k < len; ++k) ok = IsContinuation(static_cast<unsigned char>(text[i + k]));
    char32_t c = 0;
    if (ok) {
      c = Decode(text.substr(i, len));
      ok = !Malformed(c, len);
    }
    if (!ok) {  // a broken sequence: its first byte alone, then look again
      if (!stray(static_cast<unsigned char>(text[i]))) return;
      ++i;
      continue;
    }
    if (!whole(text.substr(i, len), c)) return;
    i += len;
  }
}

bool Kept(char32_t c) { return !IsControl(c) && !IsInvisible(c); }

bool IsZeroWidthJoiner(char32_t c) { return c == 0x200C || c == 0x200D; }  // non-joiner, joiner
bool IsVariationSelector(char32_t c) { return (c >= 0xFE00 && c <= 0xFE0F) || (c >= 0xE0100 && c <= 0xE01EF); }

// Blanks that are no space yet leave the place empty as one does.
bool IsBlank(char32_t c) { return c == 0x2800; }  // the braille pattern with no dots

// Never meant to be shown: U+FDD0 to U+FDEF and the last two of every plane.
bool IsNoncharacter(char32_t c) { return (c >= 0xFDD0 && c <= 0xFDEF) || (c & 0xFFFE) == 0xFFFE; }

// Private use: no agreed shape, most fonts draw nothing or a box.
bool IsPrivateUse(char32_t c) { return (c >= 0xE000 && c <= 0xF8FF) || c >= 0xF0000; }

// A character that shows something of its own; a combining mark shows only on the one
// before it, so it counts with that one.
bool Draws(char32_t c) {
  return Kept(c) && !IsSpace(c) && !IsBlank(c) && !IsCombiningMark(c) && !IsNoncharacter(c) && !IsPrivateUse(c);
}

std::string Hex(const char* format, unsigned value) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, format, value);
  return buffer;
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
  ForEachCharacter(
      text,
      [&](std::string_view one, char32_t c) {
        if (!Kept(c)) return true;
        if (characters == maxCharacters) return false;
        out.append(one);
        ++characters;
        return true;
      },
      [](unsigned char) { return true; });
  return out;
}

std::string CleanKeepingJoins(std::string_view text, size_t maxCharacters) {
  struct Piece {
    std::string_view bytes;
    char32_t c;
  };
  std::vector<Piece> pieces;
  ForEachCharacter(
      text,
      [&](std::string_view one, char32_t c) {
        if (Kept(c) || IsZeroWidthJoiner(c) || IsVariationSelector(c)) pieces.push_back({one, c});
        return true;
      },
      [](unsigned char) { return true; });
  // `joinable`: the last piece kept draws, or is a mark or selector on one that does.
  std::vector<Piece> kept;
  bool joinable = false;
  for (size_t i = 0; i < pieces.size(); ++i) {
    const char32_t c = pieces[i].c;
    if (IsZeroWidthJoiner(c)) {
      if (!joinable || i + 1 == pieces.size() || !Draws(pieces[i + 1].c)) continue;
      joinable = false;
    } else if (IsVariationSelector(c)) {
      // It selects the shape of the character before it, once.
      if (!joinable || IsVariationSelector(kept.back().c)) continue;
    } else if (Draws(c)) {
      joinable = true;
    } else if (!IsCombiningMark(c)) {
      joinable = false;
    }
    kept.push_back(pieces[i]);
  }
  if (kept.size() > maxCharacters) kept.resize(maxCharacters);
  if (!kept.empty() && IsZeroWidthJoiner(kept.back().c)) kept.pop_back();  // the cap cut what it joined
  std::string out;
  for (const Piece& p : kept) out.append(p.bytes);
  return out;
}

size_t VisibleLength(std::string_view text) {
  size_t n = 0;
  ForEachCharacter(
      text,
      [&](std::string_view, char32_t c) {
        if (Draws(c)) ++n;
        return true;
      },
      [](unsigned char) { return true; });
  return n;
}

bool IsJoiningCharacter(std::string_view character) {
  bool joining = false;
  size_t characters = 0;
  ForEachCharacter(
      character,
      [&](std::string_view, char32_t c) {
        joining = IsZeroWidthJoiner(c) || IsVariationSelector(c);
        return ++characters == 1;
      },
      [&](unsigned char) {
        joining = false;
        return false;
      });
  return joining && characters == 1;
}

std::string EscapeText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  ForEachCharacter(
      text,
      [&](std::string_view one, char32_t c) {
        if (c == '\\') out += "\\\\";
        else if (c == '\n') out += "\\n";
        else if (c == '\r') out += "\\r";
        else if (c == '\t') out += "\\t";
        else if (c < 0x20 || c == 0x7F) out += Hex("\\x%02x", static_cast<unsigned>(c));
        else if (!Kept(c)) out += Hex(c > 0xFFFF ? "\\U%08x" : "\\u%04x", static_cast<unsigned>(c));
        else out.append(one);
        return true;
      },
      [&](unsigned char b) {
        out += Hex("\\x%02x", b);
        return true;
      });
  return out;
}

}  // namespace engine
