#pragma once
// A certificate authority made when the test runs, and server certificates it signs:
// for names or addresses, valid now or already expired. Nothing of it is kept on disk
// except the authority's certificate, where a client is told to trust it.
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <cstdio>
#include <memory>
#include <string>

namespace engine::testing {

struct PkeyFree {
  void operator()(EVP_PKEY* k) const { EVP_PKEY_free(k); }
};
struct X509Free {
  void operator()(X509* x) const { X509_free(x); }
};
using Key = std::unique_ptr<EVP_PKEY, PkeyFree>;
using Certificate = std::unique_ptr<X509, X509Free>;

inline Key NewKey() {
  EVP_PKEY* key = nullptr;
  EVP_PKEY_CTX* ctx = EVP_PKEY_CTX_new_id(EVP_PKEY_EC, nullptr);
  if (ctx && EVP_PKEY_keygen_init(ctx) == 1 && EVP_PKEY_CTX_set_ec_paramgen_curve_nid(ctx, NID_X9_62_prime256v1) == 1)
    EVP_PKEY_keygen(ctx, &key);
  EVP_PKEY_CTX_free(ctx);
  return Key(key);
}

class TestAuthority {
 public:
  static constexpr long kDay = 24 * 60 * 60;

  explicit TestAuthority(const std::string& name) : key_(NewKey()) {
    cert_ = Make(name, key_.get(), nullptr, 0, kDay, {"critical,CA:TRUE", "critical,keyCertSign,cRLSign", ""});
  }

  // A server certificate for `subjectAltName` ("DNS:localhost", "IP:127.0.0.1"), valid
  // from `from` to `to` seconds around now.
  Certificate Issue(EVP_PKEY* serverKey, const std::string& subjectAltName, long from = -60, long to = kDay) const {
    return Make("server", serverKey, this, from, to, {"critical,CA:FALSE", "critical,digitalSignature", subjectAltName});
  }

  // The authority's certificate as a PEM file at `path`.
  bool WriteCertificate(const std::string& path) const {
    FILE* f = std::fopen(path.c_str(), "w");
    if (!f) return false;
    const bool ok = PEM_write_X509(f, cert_.get()) == 1;
    return std::fclose(f) == 0 && ok;
  }

 private:
  struct Extensions {
    std::string basicConstraints, keyUsage, subjectAltName;
  };

  Certificate Make(const std::string& commonName, EVP_PKEY* subjectKey, const TestAuthority* issuer, long from, long to,
                   const Extensions& extensions) const {
    Certificate x(X509_new());
    X509_set_version(x.get(), 2);
    ASN1_INTEGER_set(X509_get_serialNumber(x.get()), ++serial_);
    X509_gmtime_adj(X509_getm_notBefore(x.get()), from);
    X509_gmtime_adj(X509_getm_notAfter(x.get()), to);
    X509_set_pubkey(x.get(), subjectKey);
    X509_NAME* name = X509_get_subject_name(x.get());
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(commonName.c_str()), -1,
                               -1, 0);
    X509* issuerCert = issuer ? issuer->cert_.get() : x.get();
    X509_set_issuer_name(x.get(), X509_get_subject_name(issuerCert));
    X509V3_CTX ctx;
    X509V3_set_ctx(&ctx, issuerCert, x.get(), nullptr, nullptr, 0);
    const std::pair<int, const std::string*> wanted[] = {{NID_basic_constraints, &extensions.basicConstraints},
                                                          {NID_key_usage, &extensions.keyUsage},
                                                          {NID_subject_alt_name, &extensions.subjectAltName}};
    for (const auto& [nid, value] : wanted) {
      if (value->empty()) continue;
      X509_EXTENSION* e = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value->c_str());
      if (!e) return nullptr;
      X509_add_ext(x.get(), e, -1);
      X509_EXTENSION_free(e);
    }
    if (X509_sign(x.get(), issuer ? issuer->key_.get() : subjectKey, EVP_sha256()) <= 0) return nullptr;
    return x;
  }

  Key key_;
  Certificate cert_;
  mutable long serial_ = 0;
};

}  // namespace engine::testing
