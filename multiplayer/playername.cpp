#include "multiplayer/playername.h"

namespace playername {
namespace {

bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

}  // namespace

size_t Length(std::string_view text) {
  size_t n = 0;
  for (unsigned char c : text)
    if (!IsContinuation(c)) ++n;
  return n;
}

std::string Clean(std::string_view typed) {
  std::string out;
  size_t characters = 0;
  for (size_t i = 0; i < typed.size();) {
    auto lead = static_cast<unsigned char>(typed[i]);
    size_t len = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
    bool whole = len > 0 && i + len <= typed.size();
    for (size_t k = 1; whole && k < len; ++k) whole = IsContinuation(static_cast<unsigned char>(typed[i + k]));
    if (!whole) {  // a broken sequence: drop its first byte and look again
      ++i;
      continue;
    }
    bool control = lead < 0x20 || lead == 0x7F ||
                   (len == 2 && lead == 0xC2 && static_cast<unsigned char>(typed[i + 1]) < 0xA0);
    if (!control) {
      if (characters == kMaxLength) break;
      out.append(typed.substr(i, len));
      ++characters;
    }
    i += len;
  }
  return out;
}

std::string AsShown(std::string_view nickName) {
  if (nickName.ends_with(kMasterMark)) return Clean(nickName.substr(0, nickName.size() - kMasterMark.size())) + std::string(kMasterMark);
  return Clean(nickName);
}

}  // namespace playername
