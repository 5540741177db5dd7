/*
 * Pulls one HTTP response off a connection through a single buffer, with at_ marking how far it
 * has been consumed. ReadHead has to run first: it leaves the status and the framing headers in
 * members, and ReadBody chooses the framing from them, going on at the same at_ because body bytes
 * may have arrived along with the headers. A failure travels up as false while Fail keeps its
 * first cause, and both public calls turn that into a response with status 0.
 */
#include "platform/net/responsereader.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <string_view>

namespace engine {
namespace {

constexpr size_t kReadSize = 16u << 10;
constexpr const char* kMalformed = "malformed response";
constexpr const char* kCutShort = "could not read the response";

std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// Digits only, few enough that the value cannot wrap.
std::optional<size_t> Number(std::string_view s, int base) {
  // Fifteen hex digits reach at most 2^60 - 1, which fits a 64-bit size_t. A sign or an inner
  // blank is refused like any other non-digit.
  if (s.empty() || s.size() > 15) return std::nullopt;
  size_t value = 0;
  for (char c : s) {
    int digit;
    if (c >= '0' && c <= '9') digit = c - '0';
    else if (base == 16 && c >= 'a' && c <= 'f') digit = c - 'a' + 10;
    else if (base == 16 && c >= 'A' && c <= 'F') digit = c - 'A' + 10;
    else return std::nullopt;
    value = value * static_cast<size_t>(base) + static_cast<size_t>(digit);
  }
  return value;
}

// Works on fixed columns: in "HTTP/1.1 200 OK" the blank is at 8 and the code at 9 to 11. A line
// that ends right after the code is accepted, while "HTTP/1.1 2000" fails on column 12.
std::optional<int> StatusOf(std::string_view line) {
  // "HTTP/1.x NNN reason"
  if (line.size() < 12 || !line.starts_with("HTTP/1.") || line[8] != ' ' || (line.size() > 12 && line[12] != ' '))
    return std::nullopt;
  auto code = Number(line.substr(9, 3), 10);
  if (!code || *code < 100 || *code > 599) return std::nullopt;
  return static_cast<int>(*code);
}

}  // namespace

bool ResponseReader::Fail(std::string why) {
  if (error_.empty()) error_ = std::move(why);  // the first cause, e.g. the connection's deadline
  return false;
}

// Makes room before it reads: a used-up buffer is emptied, and a consumed front of more than
// kReadSize is cut off. A smaller front stays, which saves moving the unread bytes on every read.
// Both cases lower at_, so a caller that holds an index into buffer_ has to correct it.
bool ResponseReader::Fill() {
  if (ended_) return false;
  if (at_ == buffer_.size()) {
    buffer_.clear();
    at_ = 0;
  } else if (at_ > kReadSize) {
    buffer_.erase(0, at_);
    at_ = 0;
  }
  const size_t old = buffer_.size();
  buffer_.resize(old + kReadSize);
  const ssize_t n = connection_.Read(buffer_.data() + old, kReadSize);
  // Drops the part of the new space that was not filled; on the end or a failure the unread bytes
  // stay as they were.
  buffer_.resize(old + (n > 0 ? static_cast<size_t>(n) : 0));
  if (n < 0) return Fail(connection_.Error());
  if (n == 0) ended_ = true;
  return n > 0;
}

bool ResponseReader::ReadLine(std::string& line) {
  for (size_t from = at_;;) {
    const size_t end = buffer_.find('\n', from);
    if (end != std::string::npos) {
      line.assign(buffer_, at_, end - at_);
      at_ = end + 1;
      if (!line.empty() && line.back() == '\r') line.pop_back();
      return true;
    }
    // Bounds the buffer when no line break ever comes, also for chunk size lines, which do not
    // pass through ReadHeaderLine.
    if (buffer_.size() - at_ > kMaxHeaderBytes) return Fail("response headers too large");
    from = buffer_.size();
    // With at_ at 20000 of 20500 bytes, from is 20500; Fill cuts the front, at_ becomes 0 and from
    // must become 500.
    const size_t before = at_;
    if (!Fill()) return Fail(kCutShort);
    from -= before - at_;  // the buffer may have moved its unread bytes to the front
  }
}

bool ResponseReader::ReadHeaderLine(std::string& line) {
  if (!ReadLine(line)) return false;
  // The 2 stands for the line break, so even empty lines add up. Neither counter is reset during
  // the response.
  headerBytes_ += line.size() + 2;
  if (++headerLines_ > kMaxHeaderLines) return Fail("too many response headers");
  if (headerBytes_ > kMaxHeaderBytes) return Fail("response headers too large");
  return true;
}

bool ResponseReader::ReadHeaders() {
  // This runs once per interim answer too; what a 1xx answer said about framing must not reach the
  // final one.
  location_.clear();
  contentLength_.clear();
  transferEncoding_.clear();
  for (std::string line;;) {
    if (!ReadHeaderLine(line)) return false;
    if (line.empty()) return true;
    const size_t colon = line.find(':');
    if (colon == std::string::npos || colon == 0) return Fail(kMalformed);
    const std::string name = Lower(Trim(std::string_view(line).substr(0, colon)));
    const std::string value(Trim(std::string_view(line).substr(colon + 1)));
    if (name == "content-length") {
      // The same length twice is harmless, but two different ones leave the end of the body
      // undecided. The texts are compared, so "5" and "05" conflict.
      if (!contentLength_.empty() && contentLength_ != value) return Fail(kMalformed);
      contentLength_ = value;
    } else if (name == "transfer-encoding") {
      // Repeated headers join into one list: "gzip" and then "chunked" become "gzip,chunked",
      // which ReadBody refuses because it takes "chunked" alone.
      transferEncoding_ += transferEncoding_.empty() ? value : "," + value;
    } else if (name == "location") {
      location_ = value;
    }
  }
}

HttpResponse ResponseReader::ReadHead() {
  // Interim answers (1xx) come before the real one; they count against the same caps.
  do {
    std::string line;
    if (!ReadHeaderLine(line)) break;
    auto status = StatusOf(line);
    if (!status) {
      Fail(kMalformed);
      break;
    }
    status_ = *status;
    if (!ReadHeaders()) break;
  } while (status_ < 200);
  if (!error_.empty()) return {0, {}, error_};
  return {status_, {}, {}};
}

// Appends without looking at maxBody_, so callers check the count against the cap first. On a
// failure body may hold a part of the data.
bool ResponseReader::ReadExactly(size_t count, std::string& body) {
  while (count > 0) {
    if (at_ == buffer_.size() && !Fill()) return Fail(kCutShort);
    const size_t take = std::min(count, buffer_.size() - at_);
    body.append(buffer_, at_, take);
    at_ += take;
    count -= take;
  }
  return true;
}

bool ResponseReader::ReadChunked(std::string& body) {
  for (std::string line;;) {
    if (!ReadLine(line)) return false;
    // Anything after ';' is a chunk extension and is ignored: "1a;x=y" means 26 bytes.
    auto size = Number(Trim(std::string_view(line).substr(0, line.find(';'))), 16);
    if (!size) return Fail(kMalformed);
    if (*size == 0) break;
    // body never grows past maxBody_, so the difference cannot wrap below zero. With a cap of 100
    // and 90 bytes read, a chunk of 11 is refused.
    if (*size > maxBody_ - body.size()) return Fail(kResponseTooLarge);
    if (!ReadExactly(*size, body)) return false;
    // Exactly CRLF: anything else there means the size and the data disagree.
    std::string end;
    if (!ReadExactly(2, end)) return false;
    if (end != "\r\n") return Fail("malformed chunk: its data is not followed by CRLF");
  }
  // Trailer lines are read up to the blank one and thrown away.
  for (std::string trailer;;) {
    if (!ReadHeaderLine(trailer)) return false;
    if (trailer.empty()) return true;
  }
}

HttpResponse ResponseReader::ReadBody(HttpResponse head) {
  std::string body;
  bool ok = true;
  // These statuses end with their headers, even when a length is given; waiting for those bytes
  // would fail.
  if (status_ == 204 || status_ == 304) {
    // no body
  } else if (!transferEncoding_.empty()) {
    ok = Lower(transferEncoding_) == "chunked" ? ReadChunked(body) : Fail("unsupported transfer encoding");
  } else if (!contentLength_.empty()) {
    auto length = Number(contentLength_, 10);
    if (!length) {
      ok = Fail(kMalformed);
    } else if (*length > maxBody_) {
      ok = Fail(kResponseTooLarge);
    } else {
      body.reserve(*length);  // no doubling past the size the server announced
      ok = ReadExactly(*length, body);
    }
  } else {
    for (;;) {  // to the end of the stream
      const size_t take = buffer_.size() - at_;
      if (take > maxBody_ - body.size()) {
        ok = Fail(kResponseTooLarge);
        break;
      }
      body.append(buffer_, at_, take);
      // Marking everything as consumed lets Fill empty the buffer, so the body is not held twice.
      at_ = buffer_.size();
      if (!Fill()) {
        // Fill also returns false at the ordinary end of the stream; only a recorded error makes
        // the body incomplete.
        ok = error_.empty();
        break;
      }
    }
  }
  if (!ok) return {0, {}, error_};
  head.body = std::move(body);
  return head;
}

}  // namespace engine
