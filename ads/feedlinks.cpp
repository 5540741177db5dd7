#include "ads/feedlinks.h"

#include <algorithm>
#include <cctype>

#include "platform/core/cleantext.h"

namespace FeedLinks {
namespace {

// `url` starts with `scheme` and "://" (in any case) and holds no character an address
// may not carry: spaces, controls, direction overrides or other invisible characters,
// broken UTF-8. Such a character would also hide or reorder the address on screen and
// in the log.
bool HasScheme(std::string_view url, std::string_view scheme) {
  if (url.size() <= scheme.size() + 3) return false;
  for (char c : url)
    if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f) return false;
  if (engine::CleanText(url, url.size()) != url) return false;
  for (size_t i = 0; i < scheme.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(url[i])) != scheme[i]) return false;
  return url.substr(scheme.size(), 3) == "://";
}

bool IsNamePart(std::string_view part) {
  if (part.empty() || !std::isalpha(static_cast<unsigned char>(part[0]))) return false;
  return std::all_of(part.begin(), part.end(),
                     [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; });
}

}  // namespace

bool IsOpenableLink(std::string_view url) { return HasScheme(url, "https") || HasScheme(url, "market"); }

bool IsImageAddress(std::string_view url) { return HasScheme(url, "https") || HasScheme(url, "http"); }

bool IsPackageName(std::string_view id) {
  if (id.empty() || id.size() > 255) return false;
  int parts = 0;
  for (size_t start = 0;;) {
    const size_t dot = id.find('.', start);
    if (!IsNamePart(id.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start))) return false;
    ++parts;
    if (dot == std::string_view::npos) break;
    start = dot + 1;
  }
  return parts >= 2;
}

}  // namespace FeedLinks
