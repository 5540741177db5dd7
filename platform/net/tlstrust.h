#pragma once
// Whom a TLS client trusts: the system's certificates, or only those of one PEM file
// (a private service's own authority, or a test's). Nothing is read until the first
// secure connection asks for the context: a run that makes none never loads the
// system's bundle, which costs more than a short run's whole play. The setup is checked
// once; a trust that could not be set up fails every secure connection with its reason.
#include <memory>
#include <mutex>
#include <optional>
#include <string>

struct ssl_ctx_st;

namespace engine {

class TlsTrust {
 public:
  // The system's trusted certificates, shared; set up on the first secure connection.
  static std::shared_ptr<const TlsTrust> System();
  // Only the certificates of `caFile`, read on the first secure connection.
  static std::shared_ptr<const TlsTrust> FromFile(const std::string& caFile);
  // How many trusts this process has set up so far (each loads its certificates once).
  static int Setups();

  ~TlsTrust();
  TlsTrust(const TlsTrust&) = delete;
  TlsTrust& operator=(const TlsTrust&) = delete;

  // Sets the trust up on the first call, from any thread. Null when the setup failed;
  // Error() then says why.
  ssl_ctx_st* Context() const;
  const std::string& Error() const;

 private:
  explicit TlsTrust(std::optional<std::string> caFile) : caFile_(std::move(caFile)) {}
  void SetUp() const;

  const std::optional<std::string> caFile_;
  mutable std::once_flag setUp_;
  mutable ssl_ctx_st* context_ = nullptr;
  mutable std::string error_;
};

}  // namespace engine
