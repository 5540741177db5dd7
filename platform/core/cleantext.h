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

// CleanText for a name a person typed: zero-width joiners and non-joiners and variation
// selectors stay where they do their work, as typed. A joiner stays between a character
// that draws (with its marks) and one that draws; a variation selector stays once, right
// after the character whose shape it selects, at the end of the text too. Elsewhere (at
// the start, doubled, beside a space, blank or joiner) they go. The cap counts what is
// kept. Logs take CleanText, which drops them all: nothing zero-width lies between letters
// there.
std::string CleanKeepingJoins(std::string_view text, size_t maxCharacters);

// Characters of `text` that draw something of their own: those CleanText keeps, less
// spaces of every width and blanks (the empty braille pattern), combining marks (they
// draw on the character before them, which counts), noncharacters and private-use
// characters.
size_t VisibleLength(std::string_view text);

// A zero-width joiner or non-joiner or a variation selector: one character of typed text
// that only joins or selects the ones around it (CleanKeepingJoins decides where it stays).
bool IsJoiningCharacter(std::string_view character);

// `text` on one line with nothing lost: what CleanText would drop is written out
// instead, a line break as \n, \r or \t, another control or a stray byte as \xNN, a
// format character as \uNNNN (\UNNNNNNNN past the first plane), a backslash as \\.
// Plain text comes out as it went in.
std::string EscapeText(std::string_view text);

}  // namespace engine
