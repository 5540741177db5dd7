#pragma once
// An HTTP server on 127.0.0.1 for the length of a run: the embedded stand-in for the
// feed server. It serves the files of one folder, plus bodies added in memory. In the
// XML files it serves, the text {{base}} reads as its own address (no trailing '/'),
// so shipped feeds can name images on whatever port the server got.
#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace engine {

class LocalHttpServer {
 public:
  // Listens on a free loopback port; `folder` may be empty (memory bodies only).
  explicit LocalHttpServer(std::string folder = {});
  ~LocalHttpServer();
  LocalHttpServer(const LocalHttpServer&) = delete;
  LocalHttpServer& operator=(const LocalHttpServer&) = delete;

  bool Running() const;
  int Port() const { return port_; }
  std::string BaseUrl() const;  // "http://127.0.0.1:PORT/"
  std::string Url(const std::string& path) const;  // path without its leading '/'

  // `path` (without its leading '/') answers `body` from now on, before any file.
  void Serve(const std::string& path, std::string body, std::string contentType = "application/octet-stream");
  // Requests that asked for `path` so far, answered or not.
  int Hits(const std::string& path) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  int port_ = 0;
};

}  // namespace engine
