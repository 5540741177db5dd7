#pragma once
// Whom a TLS client trusts: the system's certificates, or only those of one PEM file
// (a private service's own authority, or a test's). The setup is checked once here; a
// trust that could not be set up fails every secure connection with its reason.
#include <memory>
#include <string>

struct ssl_ctx_st;

namespace engine {

class TlsTrust {
 public:
  // The system's trusted certificates, set up on first use and shared.
  static std::shared_ptr<const TlsTrust> System();
  // Only the certificates of `caFile`.
  static std::shared_ptr<const TlsTrust> FromFile(const std::string& caFile);

  ~TlsTrust();
  TlsTrust(const TlsTrust&) = delete;
  TlsTrust& operator=(const TlsTrust&) = delete;

  // Null when the setup failed; Error() then says why.
  ssl_ctx_st* Context() const { return context_; }
  const std::string& Error() const { return error_; }

 private:
  explicit TlsTrust(const std::string* caFile);

  ssl_ctx_st* context_ = nullptr;
  std::string error_;
};

}  // namespace engine
