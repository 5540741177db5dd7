#include "platform/net/httprequest.h"

namespace engine {

void HttpRequest::Complete(HttpResponse response) {
  if (IsDone()) return;
  status_ = response.status;
  body_ = std::move(response.body);
  error_ = std::move(response.error);
  if (error_.empty()) {
    if (status_ == 0) error_ = "no response";
    else if (status_ < 200 || status_ >= 300) error_ = "HTTP " + std::to_string(status_);
  }
  Finish();
}

}  // namespace engine
