#include "app/feedsource.h"

#include "platform/core/log.h"
#include "platform/net/parsedurl.h"

namespace app {

std::string FeedSource::ShippedFolder() { return IQ_SHIPPED_FEEDS_DIR; }

std::optional<std::string> FeedSource::CheckUrl(const std::string& url) {
  auto parsed = engine::ParsedUrl::Parse(url);
  if (!parsed) return "not a URL";
  if (parsed->scheme != "http" && parsed->scheme != "https") return "the feeds need an http or https address";
  return std::nullopt;
}

std::string FeedSource::Open(const std::string& url, bool offline) {
  if (offline) return {};
  if (!url.empty()) return url;
  server_ = std::make_unique<engine::LocalHttpServer>(ShippedFolder());
  if (!server_->Running()) return {};
  engine::Debug::Log("feeds served on " + server_->BaseUrl());
  return server_->BaseUrl();
}

}  // namespace app
