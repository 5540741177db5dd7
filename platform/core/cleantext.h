#pragma once
// Text that came from outside (a peer, a feed, a file) made safe to show or log: whole
// UTF-8 characters only, no control characters (C0, C1, DEL), no line breaks and no
// bidirectional overrides, at most `maxCharacters` characters. Nothing it returns can
// start a new log line, move a terminal's cursor or reorder what follows it on screen.
#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

inline constexpr size_t kCleanTextDefaultMax = 256;  // characters, not bytes

std::string CleanText(std::string_view text, size_t maxCharacters = kCleanTextDefaultMax);

// Characters (UTF-8 code points) in `text`.
size_t TextLength(std::string_view text);

}  // namespace engine
