#pragma once
// A raw HTTP server on a free 127.0.0.1 port that misbehaves by request path: it
// drips, floods headers, sends bodies without end, redirects away. One connection at
// a time, each answered until the client goes or the server stops.
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <map>
#include <string>
#include <thread>

#include "loopbacklistener.h"

namespace engine::testing {

class HostileServer {
 public:
  // Sends `data`; false once the client has gone or the server stops. Sending nothing
  // only asks whether the client is still there.
  using Send = std::function<bool(const std::string& data)>;
  using Behaviour = std::function<void(const Send& send, int port)>;

  HostileServer() {
    const LoopbackListener listener = ListenOnLoopback(16);
    listen_ = listener.fd;
    port_ = listener.port;
    thread_ = std::thread([this] { Serve(); });
  }
  ~HostileServer() {
    stopping_ = true;
    thread_.join();
    ::close(listen_);
  }

  // Must be set before the first request.
  void On(const std::string& path, Behaviour behaviour) { behaviours_[path] = std::move(behaviour); }
  int Port() const { return port_; }
  std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
  int Connections() const { return connections_; }

  // Sends `data` one byte at a time with `gap` between bytes, until the client goes.
  static void Drip(const Send& send, const std::string& data, std::chrono::milliseconds gap) {
    for (;;)
      for (char c : data) {
        if (!send(std::string(1, c))) return;
        std::this_thread::sleep_for(gap);
      }
  }

 private:
  void Serve() {
    while (!stopping_) {
      pollfd p{listen_, POLLIN, 0};
      if (::poll(&p, 1, 20) <= 0) continue;
      const int fd = ::accept4(listen_, nullptr, nullptr, SOCK_CLOEXEC);
      if (fd < 0) continue;
      ++connections_;
      Answer(fd);
      ::close(fd);
    }
  }

  void Answer(int fd) {
    std::string request;
    char buf[1024];
    while (request.find("\r\n\r\n") == std::string::npos && !stopping_) {
      pollfd p{fd, POLLIN, 0};
      if (::poll(&p, 1, 20) <= 0) continue;
      const ssize_t n = ::recv(fd, buf, sizeof buf, 0);
      if (n <= 0) return;
      request.append(buf, static_cast<size_t>(n));
    }
    const size_t start = request.find(' ') + 1;
    const std::string path = request.substr(start, request.find(' ', start) - start);
    Send send = [this, fd](const std::string& data) {
      if (data.empty()) {
        pollfd p{fd, POLLIN | POLLRDHUP, 0};
        char c;
        return !stopping_ && !(::poll(&p, 1, 0) > 0 && ::recv(fd, &c, 1, MSG_PEEK | MSG_DONTWAIT) <= 0);
      }
      size_t done = 0;
      while (done < data.size()) {
        if (stopping_) return false;
        pollfd p{fd, POLLOUT, 0};
        if (::poll(&p, 1, 20) <= 0) continue;
        const ssize_t n = ::send(fd, data.data() + done, data.size() - done, MSG_NOSIGNAL);
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
      }
      return true;
    };
    auto it = behaviours_.find(path);
    if (it == behaviours_.end()) send("HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\n\r\n");
    else it->second(send, port_);
  }

  int listen_ = -1;
  int port_ = 0;
  std::atomic<bool> stopping_{false};
  std::atomic<int> connections_{0};
  std::map<std::string, Behaviour> behaviours_;
  std::thread thread_;
};

}  // namespace engine::testing
