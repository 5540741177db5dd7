#include "app/feedsource.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/shippeddata.h"
#include "platform/core/log.h"
#include "platform/net/parsedurl.h"

namespace app {

std::string FeedSource::ShippedFolder() {
  const std::filesystem::path& data = ShippedDataDir();
  return data.empty() ? std::string() : (data / "feeds").string();
}

std::optional<std::string> FeedSource::CheckUrl(const std::string& url) {
  auto parsed = engine::ParsedUrl::Parse(url);
  if (!parsed) return "not a URL";
  if (parsed->scheme != "http" && parsed->scheme != "https") return "the feeds need an http or https address";
  return std::nullopt;
}

std::string FeedSource::Open(const std::string& url, bool offline) {
  if (offline) return {};
  if (!url.empty()) return url;
  if (ShippedFolder().empty()) return {};  // the run says why, and fails its feeds as with no network
  server_ = std::make_unique<engine::LocalHttpServer>(ShippedFolder());
  if (!server_->Running()) return {};
  engine::Debug::Log("feeds served on " + server_->BaseUrl());
  // The service's one path answers the shipped list, whatever its query asks.
  std::ifstream names(ShippedFolder() + "/api/names.json", std::ios::binary);
  std::stringstream body;
  body << names.rdbuf();
  server_->Serve("api/", body.str(), "application/json");
  return server_->BaseUrl();
}

}  // namespace app
