#pragma once
// Reads one HTTP/1.1 response from a connection with every size capped: the header
// lines (count and bytes, chunk trailers included) and the body, whatever its framing
// (a length, chunks, or the end of the stream). No content coding is asked for, so a
// body is never inflated here.
#include <cstddef>
#include <string>

#include "platform/net/connection.h"
#include "platform/net/httpresponse.h"

namespace engine {

class ResponseReader {
 public:
  static constexpr size_t kMaxHeaderLines = 100;
  static constexpr size_t kMaxHeaderBytes = 32u << 10;

  ResponseReader(Connection& connection, size_t maxBodyBytes) : connection_(connection), maxBody_(maxBodyBytes) {}

  // The status line and the headers: the status, or status 0 and the error.
  HttpResponse ReadHead();
  // Then the body into `head`; on a failure the body is dropped and the error set.
  HttpResponse ReadBody(HttpResponse head);

  const std::string& Location() const { return location_; }

 private:
  bool Fill();                             // more bytes into the buffer; false at the end or a failure
  bool ReadLine(std::string& line);        // one header-sized line without its line break
  bool ReadHeaderLine(std::string& line);  // a line counted against the header caps
  bool ReadHeaders();
  bool ReadChunked(std::string& body);
  bool ReadExactly(size_t count, std::string& body);
  bool Fail(std::string why);

  Connection& connection_;
  const size_t maxBody_;
  std::string buffer_;
  size_t at_ = 0;  // first unread byte of buffer_
  bool ended_ = false;
  size_t headerLines_ = 0, headerBytes_ = 0;
  std::string error_;
  std::string location_;
  std::string contentLength_;
  std::string transferEncoding_;
  int status_ = 0;
};

}  // namespace engine
