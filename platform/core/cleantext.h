#pragma once
// Text that came from outside (a peer, a feed, a file) made safe to show or log: whole
// UTF-8 characters only, no control characters (C0, C1, DEL), no line breaks, no
// bidirectional overrides and no other format or invisible characters (zero-width
// spaces and joiners, the soft hyphen, byte-order marks, variation selectors, tags), at
// most `maxCharacters` characters. Nothing it returns can start a new log line, move a
// terminal's cursor, reorder what follows it on screen or hide among what is shown.
#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

inline constexpr size_t kCleanTextDefaultMax = 256;  // characters, not bytes

std::string CleanText(std::string_view text, size_t maxCharacters = kCleanTextDefaultMax);

// Characters (UTF-8 code points) in `text`.
size_t TextLength(std::string_view text);

// Characters of `text` that leave a mark on screen: those CleanText keeps, spaces of
// every width left out.
size_t VisibleLength(std::string_view text);

// `text` on one line with nothing lost: what CleanText would drop is written out
// instead, a line break as \n, \r or \t, another control or a stray byte as \xNN, a
// format character as \uNNNN (\UNNNNNNNN past the first plane), a backslash as \\.
// Plain text comes out as it went in.
std::string EscapeText(std::string_view text);

}  // namespace engine
