#pragma once
// A TLS server on a free 127.0.0.1 port for one connection: it shows the given
// certificate, answers the request with a fixed text, and ends the stream with a
// close_notify or by closing the socket bare. It records the name the client asked
// for (SNI).
#include <openssl/ssl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <atomic>
#include <string>
#include <thread>

#include "loopbacklistener.h"

namespace engine::testing {

class TlsServer {
 public:
  enum class End { CloseNotify, BareClose };

  TlsServer(X509* certificate, EVP_PKEY* key, std::string response, End end)
      : response_(std::move(response)), end_(end) {
    context_ = SSL_CTX_new(TLS_server_method());
    SSL_CTX_use_certificate(context_, certificate);
    SSL_CTX_use_PrivateKey(context_, key);
    // Seen as the hello arrives, so a handshake the client then refuses records it too.
    SSL_CTX_set_tlsext_servername_callback(context_, &TlsServer::SeeName);
    SSL_CTX_set_tlsext_servername_arg(context_, this);
    const LoopbackListener listener = ListenOnLoopback(4);
    listen_ = listener.fd;
    port_ = listener.port;
    thread_ = std::thread([this] { Serve(); });
  }
  ~TlsServer() {
    Finish();
    ::close(listen_);
    SSL_CTX_free(context_);
  }

  int Port() const { return port_; }
  // Once the client is done: the server name it sent ("" for none).
  std::string ServerName() {
    Finish();
    return serverName_;
  }

 private:
  void Finish() {
    stopping_ = true;
    if (thread_.joinable()) thread_.join();
  }

  static int SeeName(SSL* ssl, int*, void* self) {
    if (const char* name = SSL_get_servername(ssl, TLSEXT_NAMETYPE_host_name))
      static_cast<TlsServer*>(self)->serverName_ = name;
    return SSL_TLSEXT_ERR_OK;
  }

  void Serve() {
    int fd = -1;
    while (!stopping_ && fd < 0) {
      pollfd p{listen_, POLLIN, 0};
      if (::poll(&p, 1, 20) > 0) fd = ::accept4(listen_, nullptr, nullptr, SOCK_CLOEXEC);
    }
    if (fd < 0) return;
    timeval limit{30, 0};  // a client that stops talking never holds the test
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
    ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
    SSL* ssl = SSL_new(context_);
    SSL_set_fd(ssl, fd);
    if (SSL_accept(ssl) == 1) {
      std::string request;
      char buf[1024];
      while (request.find("\r\n\r\n") == std::string::npos) {
        const int n = SSL_read(ssl, buf, sizeof buf);
        if (n <= 0) break;
        request.append(buf, static_cast<size_t>(n));
      }
      SSL_write(ssl, response_.data(), static_cast<int>(response_.size()));
      if (end_ == End::CloseNotify) SSL_shutdown(ssl);
    }
    // The client reads everything sent before it sees the end: close only once it has gone.
    ::shutdown(fd, SHUT_WR);
    char drain[1024];
    while (::recv(fd, drain, sizeof drain, 0) > 0) {}
    SSL_free(ssl);
    ::close(fd);
  }

  std::string response_;
  End end_;
  SSL_CTX* context_ = nullptr;
  int listen_ = -1;
  int port_ = 0;
  std::string serverName_;
  std::atomic<bool> stopping_{false};
  std::thread thread_;
};

}  // namespace engine::testing
