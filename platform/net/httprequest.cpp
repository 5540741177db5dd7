/*
 * Settles a request once: the first response wins and later ones are ignored.
 */
#include "platform/net/httprequest.h"

#include "platform/net/imageheader.h"

namespace engine {

void HttpRequest::Complete(HttpResponse response) {
  if (IsDone()) return;
  status_ = response.status;
  body_ = std::move(response.body);
  error_ = std::move(response.error);
  if (error_.empty()) {
    if (status_ == 0) error_ = "no response";
    else if (status_ < 200 || status_ >= 300) error_ = "HTTP " + std::to_string(status_);
    else if (kind_ == Kind::Image && !ImageHeader::Read(Bytes())) error_ = "not a PNG or JPEG image";
  }
  // A failed text request keeps its body, such as an error page.
  if (!error_.empty() && kind_ == Kind::Image) body_.clear();
  // Comes last, so the fields are final once the request counts as done.
  Finish();
}

}  // namespace engine
