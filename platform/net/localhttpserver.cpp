/*
 * Serves GETs on a background thread that lives from the constructor to the destructor. The
 * handler counts the hit, then looks for a body in memory, then for a file in the folder, and
 * otherwise answers 404. Bodies and hit counts are shared with the caller's thread under one
 * mutex, while the folder and port are set before the thread starts and only read afterwards.
 */
#include "platform/net/localhttpserver.h"

#include <httplib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <thread>

#include "platform/core/log.h"

namespace engine {
namespace {

struct Body {
  std::string text;
  std::string contentType;
};

std::string ContentTypeOf(const std::filesystem::path& p) {
  const std::string ext = p.extension().string();
  if (ext == ".xml") return "application/xml";
  if (ext == ".png") return "image/png";
  if (ext == ".jpg" || ext == ".jpeg") return "image/jpeg";
  return "application/octet-stream";
}

// The search resumes after the inserted text, so a replacement that contains the pattern is not
// expanded again. The pattern must not be empty, or the loop would never end.
void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
}

}  // namespace

struct LocalHttpServer::Impl {
  httplib::Server server;
  std::thread thread;
  std::filesystem::path folder;
  std::mutex mutex;
  std::map<std::string, Body> bodies;
  std::map<std::string, int> hits;

  // A file of the folder by a request path of plain names: no "..", no absolute
  // parts, nothing outside the folder.
  std::optional<std::filesystem::path> FileFor(const std::string& path) const {
    if (folder.empty() || path.empty()) return std::nullopt;
    const std::filesystem::path rel(path);
    // Checked before the join, because joining an absolute path would discard the folder. A
    // request for "//etc/x" arrives here as "/etc/x", whose first part is the root, and is
    // refused.
    for (const auto& part : rel)
      if (part == ".." || part == "." || part.has_root_path()) return std::nullopt;
    if (rel.is_absolute()) return std::nullopt;
    std::filesystem::path file = folder / rel;
    std::error_code ec;
    // With the error code this returns false instead of throwing, so a missing file or a directory
    // becomes a 404.
    if (!std::filesystem::is_regular_file(file, ec)) return std::nullopt;
    return file;
  }
};

LocalHttpServer::LocalHttpServer(std::string folder) : impl_(std::make_unique<Impl>()) {
  impl_->folder = folder;
  Impl* impl = impl_.get();
  impl_->server.Get(R"(/(.*))", [this, impl](const httplib::Request& req, httplib::Response& res) {
    const std::string path = req.matches[1];
    {
      std::lock_guard lock(impl->mutex);
      // Counted before any lookup, so requests that end in 404 show up in Hits too.
      ++impl->hits[path];
      auto it = impl->bodies.find(path);
      if (it != impl->bodies.end()) {
        res.set_content(it->second.text, it->second.contentType);
        return;
      }
    }
    // The lock is released by now, so reading a file does not hold up Serve or Hits.
    auto file = impl->FileFor(path);
    if (!file) {
      res.status = 404;
      return;
    }
    std::ifstream in(*file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    std::string body = text.str();
    if (file->extension() == ".xml") {
      std::string base = BaseUrl();
      // Drops the trailing slash, so "{{base}}/a.png" in a feed gets just one.
      base.pop_back();
      ReplaceAll(body, "{{base}}", base);
    }
    res.set_content(body, ContentTypeOf(*file));
  });
  // The port must be known before the thread starts, since the handler builds addresses from it.
  port_ = impl_->server.bind_to_any_port("127.0.0.1");
  if (port_ <= 0) {
    Debug::LogError("the local HTTP server could not bind a loopback port");
    return;
  }
  impl_->thread = std::thread([impl] { impl->server.listen_after_bind(); });
  // Requests made right away must find it listening.
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  // Gives up after ten seconds; Running then tells whether the server came up.
  while (!impl_->server.is_running() && std::chrono::steady_clock::now() < until)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

LocalHttpServer::~LocalHttpServer() {
  // Stopping makes the listen call return, which lets the join finish. The thread uses the server
  // inside Impl, so it must end before Impl is destroyed. If binding failed there is no thread to
  // join.
  impl_->server.stop();
  if (impl_->thread.joinable()) impl_->thread.join();
}

bool LocalHttpServer::Running() const { return port_ > 0 && impl_->server.is_running(); }

std::string LocalHttpServer::BaseUrl() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }

std::string LocalHttpServer::Url(const std::string& path) const { return BaseUrl() + path; }

int LocalHttpServer::Hits(const std::string& path) const {
  std::lock_guard lock(impl_->mutex);
  // Looks up without inserting, so asking about an unrequested path adds no entry.
  auto it = impl_->hits.find(path);
  return it == impl_->hits.end() ? 0 : it->second;
}

void LocalHttpServer::Serve(const std::string& path, std::string body, std::string contentType) {
  std::lock_guard lock(impl_->mutex);
  // A second body for the same path replaces the first.
  impl_->bodies[path] = Body{std::move(body), std::move(contentType)};
}

}  // namespace engine
