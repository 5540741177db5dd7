#pragma once
// Numbers in feed and notification texts, read the same way on every device: whole
// text only, no locale (a decimal point is always '.'), finite, in range.
#include <optional>
#include <string_view>
#include <vector>

namespace FeedValues {

std::optional<int> Int(std::string_view text);
std::optional<float> Decimal(std::string_view text);
// Items joined by '_': appends each item to `out` until one is not an integer; false then.
bool AppendIntList(std::string_view text, std::vector<int>& out);

}  // namespace FeedValues
