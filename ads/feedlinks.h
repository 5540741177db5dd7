#pragma once
// Which addresses from the feeds the game lets out of its hands: links it opens or
// hands to the web view only when they are https or the store scheme, images only over
// http or https (from any host: the download's size caps and deadline bound what one
// costs), and store ids only when they look like a package name. An address with a
// space, a control or an invisible character is none of these.
#include <string_view>

namespace FeedLinks {

bool IsOpenableLink(std::string_view url);    // https://... or market://...
bool IsImageAddress(std::string_view url);    // http://... or https://...
bool IsPackageName(std::string_view id);      // com.maker.game: two or more dotted names

}  // namespace FeedLinks
