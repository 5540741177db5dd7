/*
 * Opens a TCP connection, with TLS on top for https, and reads and writes it under one deadline
 * that can also be cancelled. The socket is non-blocking: an operation that cannot go on calls
 * Wait, which polls until the socket is ready or the time is up, and then tries again. Open hands
 * out a connection only after the connect and any handshake have succeeded. A failing step leaves
 * its reason in error_, and Open copies it out because the object is destroyed on failure.
 */
#include "platform/net/connection.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>

namespace engine {
namespace {

using namespace std::chrono_literals;

constexpr auto kCancelCheck = 50ms;  // how soon a waiting read sees a cancel

// Tells an IPv4 or IPv6 address from a host name, since certificates are checked differently for
// the two.
bool IsAddressLiteral(const std::string& host) {
  in_addr v4;
  in6_addr v6;
  return inet_pton(AF_INET, host.c_str(), &v4) == 1 || inet_pton(AF_INET6, host.c_str(), &v6) == 1;
}

// The peer closed the socket without a close_notify (OpenSSL 3 says so in its error
// queue; older versions report a system error with nothing in the queue).
bool UnexpectedEof(int sslError, int readResult) {
#ifdef SSL_R_UNEXPECTED_EOF_WHILE_READING
  // Peeking leaves the error in the queue for later calls.
  if (sslError == SSL_ERROR_SSL && ERR_GET_REASON(ERR_peek_error()) == SSL_R_UNEXPECTED_EOF_WHILE_READING) return true;
#endif
  return sslError == SSL_ERROR_SYSCALL && readResult == 0 && ERR_peek_error() == 0;
}

// OpenSSL takes int lengths. A shortened request is fine, because reads may return less and
// WriteAll loops over the rest.
int ClampToInt(size_t n) { return static_cast<int>(std::min<size_t>(n, INT_MAX)); }

}  // namespace

struct Connection::Tls {
  SSL* ssl = nullptr;
  ~Tls() {
    if (ssl) SSL_free(ssl);
  }
};

Connection::Connection(int fd, const Deadline& deadline) : fd_(fd), deadline_(deadline) {}

Connection::~Connection() {
  // The SSL object uses the descriptor without owning it, so it is freed first and the descriptor
  // closed after.
  tls_.reset();
  ::close(fd_);
}

std::unique_ptr<Connection> Connection::Open(const ParsedUrl& url, const Deadline& deadline, const TlsTrust& trust,
                                             std::string& error) {
  // Stands as the answer when the lookup fails or no address accepts; more specific errors replace
  // it below.
  error = "cannot connect to host";
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  hints.ai_flags = AI_NUMERICSERV;
  addrinfo* found = nullptr;
  if (::getaddrinfo(url.host.c_str(), std::to_string(url.port).c_str(), &hints, &found) != 0 || !found) return nullptr;
  std::unique_ptr<addrinfo, decltype(&::freeaddrinfo)> addresses(found, ::freeaddrinfo);
  for (const addrinfo* a = found; a; a = a->ai_next) {
    const int fd = ::socket(a->ai_family, a->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, a->ai_protocol);
    if (fd < 0) continue;
    // Owns fd from here on, so each continue or return below closes it.
    std::unique_ptr<Connection> c(new Connection(fd, deadline));
    if (::connect(fd, a->ai_addr, a->ai_addrlen) != 0) {
      // A non-blocking connect normally reports EINPROGRESS; any other error rules out this
      // address and the next one is tried.
      if (errno != EINPROGRESS) continue;
      // The deadline covers all addresses together, so running out of time or being cancelled ends
      // the search instead of moving on.
      if (!c->Wait(POLLOUT)) {
        error = c->error_;
        return nullptr;
      }
      int failure = 0;
      socklen_t length = sizeof failure;
      // Writable means only that the attempt has ended; SO_ERROR tells whether it succeeded.
      if (::getsockopt(fd, SOL_SOCKET, SO_ERROR, &failure, &length) != 0 || failure != 0) continue;
    }
    if (url.scheme == "https" && !c->Handshake(url.host, trust)) {
      error = c->error_;
      return nullptr;
    }
    error.clear();
    return c;
  }
  return nullptr;
}

// Waits in short slices, so a cancel is noticed within about kCancelCheck. False comes with error_
// set, which callers rely on to keep the true reason.
bool Connection::Wait(short events) {
  for (;;) {
    if (deadline_.Cancelled()) {
      error_ = kRequestCanceled;
      return false;
    }
    const auto now = Deadline::Clock::now();
    if (now >= deadline_.at) {
      error_ = kRequestTimedOut;
      return false;
    }
    // The cast drops fractions, so 1 ms is added: with 0.4 ms left, poll waits 1 ms instead of 0
    // and does not spin. With 3 s left it waits 50 ms.
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline_.at - now) + 1ms;
    pollfd p{fd_, events, 0};
    const int n = ::poll(&p, 1, static_cast<int>(std::min<std::chrono::milliseconds>(left, kCancelCheck).count()));
    if (n > 0) return true;  // ready, or a failure that the next call reports
    // A signal is no failure; the loop checks the deadline again and polls on.
    if (n < 0 && errno != EINTR) {
      error_ = "could not wait for the connection";
      return false;
    }
  }
}

bool Connection::Handshake(const std::string& host, const TlsTrust& trust) {
  if (!trust.Context()) {
    error_ = trust.Error();
    return false;
  }
  tls_ = std::make_unique<Tls>();
  tls_->ssl = SSL_new(trust.Context());
  if (!tls_->ssl || SSL_set_fd(tls_->ssl, fd_) != 1) {
    error_ = "secure connection setup failed";
    return false;
  }
  // The certificate must name the host we asked for; a check that cannot be set up
  // ends the request rather than let any certificate through.
  X509_VERIFY_PARAM* check = SSL_get0_param(tls_->ssl);
  // An address is matched against the certificate's IP entries and sent without SNI, which is
  // defined for host names only. A name is both sent as SNI and set as the expected host.
  const bool named = IsAddressLiteral(host) ? check && X509_VERIFY_PARAM_set1_ip_asc(check, host.c_str()) == 1
                                            : check && SSL_set_tlsext_host_name(tls_->ssl, host.c_str()) == 1 &&
                                                  X509_VERIFY_PARAM_set1_host(check, host.c_str(), 0) == 1;
  if (!named) {
    error_ = "cannot check the server's name";
    return false;
  }
  for (;;) {
    // SSL_get_error also looks at this thread's error queue, so leftovers from earlier calls would
    // distort its answer.
    ERR_clear_error();
    const int r = SSL_connect(tls_->ssl);
    if (r == 1) return true;
    const int e = SSL_get_error(tls_->ssl, r);
    if ((e == SSL_ERROR_WANT_READ && Wait(POLLIN)) || (e == SSL_ERROR_WANT_WRITE && Wait(POLLOUT))) continue;
    // A failed Wait has already stored a timeout or cancel, which must not be overwritten.
    if (error_.empty())
      error_ = SSL_get_verify_result(tls_->ssl) != X509_V_OK ? "server certificate is not trusted"
                                                              : "secure connection failed";
    return false;
  }
}

// Returns the bytes read, 0 at the end of the stream, or -1 with error_ set. It may return fewer
// bytes than asked for.
ssize_t Connection::Read(char* into, size_t size) {
  for (;;) {
    // Checked before every read, so a server that keeps sending cannot outlast it.
    if (deadline_.Cancelled() || deadline_.Passed()) {
      error_ = deadline_.Cancelled() ? kRequestCanceled : kRequestTimedOut;
      return -1;
    }
    if (tls_) {
      ERR_clear_error();
      const int r = SSL_read(tls_->ssl, into, ClampToInt(size));
      if (r > 0) return r;
      const int e = SSL_get_error(tls_->ssl, r);
      if (e == SSL_ERROR_ZERO_RETURN) return 0;  // the server's close_notify
      // An end without close_notify may have cut the response short, so it is an error and not a
      // normal end.
      if (UnexpectedEof(e, r)) {
        error_ = kResponseTruncated;
        return -1;
      }
      if (e == SSL_ERROR_WANT_READ || e == SSL_ERROR_WANT_WRITE) {
        // TLS may need to write in order to read, so the direction to wait for comes from OpenSSL.
        if (!Wait(e == SSL_ERROR_WANT_READ ? POLLIN : POLLOUT)) return -1;
        continue;
      }
      error_ = "could not read the response";
      return -1;
    }
    const ssize_t n = ::recv(fd_, into, size, 0);
    // Zero is the peer closing its side, passed on as the end of the stream.
    if (n >= 0) return n;
    if (errno == EINTR) continue;
    if (errno == EAGAIN || errno == EWOULDBLOCK) {
      if (!Wait(POLLIN)) return -1;
      continue;
    }
    error_ = "could not read the response";
    return -1;
  }
}

bool Connection::WriteAll(std::string_view data) {
  while (!data.empty()) {
    if (deadline_.Cancelled() || deadline_.Passed()) {
      error_ = deadline_.Cancelled() ? kRequestCanceled : kRequestTimedOut;
      return false;
    }
    if (tls_) {
      ERR_clear_error();
      // OpenSSL expects an interrupted write to be repeated with the same data. That holds here
      // because data advances only after a success.
      const int r = SSL_write(tls_->ssl, data.data(), ClampToInt(data.size()));
      if (r > 0) {
        data.remove_prefix(static_cast<size_t>(r));
        continue;
      }
      const int e = SSL_get_error(tls_->ssl, r);
      if ((e == SSL_ERROR_WANT_READ && Wait(POLLIN)) || (e == SSL_ERROR_WANT_WRITE && Wait(POLLOUT))) continue;
    } else {
      // With MSG_NOSIGNAL a closed peer gives an error instead of a SIGPIPE that could end the
      // process.
      const ssize_t n = ::send(fd_, data.data(), data.size(), MSG_NOSIGNAL);
      if (n >= 0) {
        data.remove_prefix(static_cast<size_t>(n));
        continue;
      }
      if (errno == EINTR || ((errno == EAGAIN || errno == EWOULDBLOCK) && Wait(POLLOUT))) continue;
    }
    // Keeps the reason left by Wait, if there is one.
    if (error_.empty()) error_ = "could not send the request";
    return false;
  }
  return true;
}

}  // namespace engine
