#pragma once
// One GET in flight. It finishes on the main thread at a frame start; until then
// every field reads empty. Routines wait with `co_await WaitFor(request)`.
#include <cstdint>
#include <span>
#include <string>

#include "platform/core/asyncoperation.h"
#include "platform/net/httpresponse.h"

namespace engine {

class HttpRequest : public AsyncOperation {
 public:
  enum class Kind { Text, Image };
  explicit HttpRequest(std::string url, Kind kind = Kind::Text) : url_(std::move(url)), kind_(kind) {}

  Kind GetKind() const { return kind_; }

  const std::string& Url() const { return url_; }
  const std::string& Text() const { return body_; }
  std::span<const std::uint8_t> Bytes() const {
    return {reinterpret_cast<const std::uint8_t*>(body_.data()), body_.size()};
  }
  // Empty on success; "HTTP 404" for an error status; "not a PNG or JPEG image" for an
  // image request whose body is something else; a transport error otherwise.
  const std::string& Error() const { return error_; }
  int ResponseCode() const { return status_; }  // 0 if no response came

  // The net service hands over the response, on the main thread.
  void Complete(HttpResponse response);

 private:
  std::string url_;
  Kind kind_;
  std::string body_;
  std::string error_;
  int status_ = 0;
};

}  // namespace engine
