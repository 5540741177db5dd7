#pragma once
// Where a play run's feeds come from: the address given with --feeds, else the
// embedded loopback server over the shipped data/feeds folder; none when offline. The
// bot names come from the same address ("api/?amount=20" under it), so a run reaches
// no other host.
#include <memory>
#include <optional>
#include <string>

#include "platform/net/localhttpserver.h"

namespace app {

class FeedSource {
 public:
  // The shipped feed folder; empty when the binary finds no shipped data.
  static std::string ShippedFolder();
  // Null when `url` is a usable http or https base address, else why not.
  static std::optional<std::string> CheckUrl(const std::string& url);

  // Starts the embedded server unless `url` is given or the run is offline, and
  // returns the feed base address to use (empty when offline or with no shipped feeds).
  std::string Open(const std::string& url, bool offline);

 private:
  std::unique_ptr<engine::LocalHttpServer> server_;
};

}  // namespace app
