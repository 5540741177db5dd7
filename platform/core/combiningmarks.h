#pragma once
// Combining marks: accents, vowel signs and the like that draw on the character before
// them and show nothing of their own without one.

namespace engine {

bool IsCombiningMark(char32_t c);

}  // namespace engine
