#pragma once
// Which addresses from the feeds the game lets out of its hands: links it opens or
// hands to the web view only when they are https or the store scheme, images only over
// http or https and from the feed server, and store ids only when they look like a
// package name.
#include <string_view>

namespace FeedLinks {

bool IsOpenableLink(std::string_view url);    // https://... or market://...
bool IsImageAddress(std::string_view url);    // http://... or https://...
bool IsPackageName(std::string_view id);      // com.maker.game: two or more dotted names
// Same scheme, host and port as `base`: a run fetches only from its feed server.
bool IsOnServer(std::string_view url, std::string_view base);

}  // namespace FeedLinks
