#include "ads/servicesettings.h"

namespace {
std::string& Base() {
  static std::string base = ServiceSettings::kDefaultFeedServer;
  return base;
}
}  // namespace

const std::string& ServiceSettings::FeedServer() { return Base(); }

void ServiceSettings::SetFeedServer(std::string base) {
  if (base.empty() || base.back() != '/') base += '/';
  Base() = std::move(base);
}
