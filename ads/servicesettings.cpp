/*
 * Keeps the feed and names addresses in function-local statics that start from the built-in
 * defaults on first use; the getters return references to them, so a later set shows through.
 */
#include "ads/servicesettings.h"

namespace {
std::string& FeedBase() {
  static std::string base = ServiceSettings::kDefaultFeedServer;
  return base;
}
std::string& NamesBase() {
  static std::string base = ServiceSettings::kDefaultNamesServer;
  return base;
}
void SetBase(std::string& setting, std::string base) {
  // The empty test comes first because back() on an empty string is undefined; an empty base
  // becomes "/".
  if (base.empty() || base.back() != '/') base += '/';
  setting = std::move(base);
}
}  // namespace

const std::string& ServiceSettings::FeedServer() { return FeedBase(); }

void ServiceSettings::SetFeedServer(std::string base) { SetBase(FeedBase(), std::move(base)); }

const std::string& ServiceSettings::NamesServer() { return NamesBase(); }

void ServiceSettings::SetNamesServer(std::string base) { SetBase(NamesBase(), std::move(base)); }
