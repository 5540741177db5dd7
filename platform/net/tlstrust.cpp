#include "platform/net/tlstrust.h"

#include <openssl/ssl.h>

#include <atomic>

namespace engine {
namespace {

std::atomic<int> setups{0};

}  // namespace

std::shared_ptr<const TlsTrust> TlsTrust::System() {
  static const std::shared_ptr<const TlsTrust> system(new TlsTrust(std::nullopt));
  return system;
}

std::shared_ptr<const TlsTrust> TlsTrust::FromFile(const std::string& caFile) {
  return std::shared_ptr<const TlsTrust>(new TlsTrust(caFile));
}

int TlsTrust::Setups() { return setups.load(); }

ssl_ctx_st* TlsTrust::Context() const {
  std::call_once(setUp_, [this] { SetUp(); });
  return context_;
}

const std::string& TlsTrust::Error() const {
  Context();
  return error_;
}

void TlsTrust::SetUp() const {
  ++setups;
  SSL_CTX* c = SSL_CTX_new(TLS_client_method());
  if (!c || SSL_CTX_set_min_proto_version(c, TLS1_2_VERSION) != 1) {
    SSL_CTX_free(c);
    error_ = "secure connection setup failed";
    return;
  }
  const bool trusted = caFile_ ? SSL_CTX_load_verify_locations(c, caFile_->c_str(), nullptr) == 1
                               : SSL_CTX_set_default_verify_paths(c) == 1;
  if (!trusted) {
    SSL_CTX_free(c);
    error_ = "cannot load the trusted certificates";
    return;
  }
  SSL_CTX_set_verify(c, SSL_VERIFY_PEER, nullptr);
  // SSL_OP_IGNORE_UNEXPECTED_EOF stays off: a stream that ends without the server's
  // close_notify may have been cut by anyone on the path, and a body that runs to the
  // end of the stream must see that.
  context_ = c;
}

TlsTrust::~TlsTrust() { SSL_CTX_free(context_); }

}  // namespace engine
