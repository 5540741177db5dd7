#pragma once
// A listening TCP socket on 127.0.0.1, on the free port the system picks.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

namespace engine::testing {

struct LoopbackListener {
  int fd = -1;
  int port = 0;
};

inline LoopbackListener ListenOnLoopback(int backlog) {
  LoopbackListener l;
  l.fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  int on = 1;
  ::setsockopt(l.fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ::bind(l.fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
  ::listen(l.fd, backlog);
  socklen_t len = sizeof addr;
  ::getsockname(l.fd, reinterpret_cast<sockaddr*>(&addr), &len);
  l.port = ntohs(addr.sin_port);
  return l;
}

}  // namespace engine::testing
