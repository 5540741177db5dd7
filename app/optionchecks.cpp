/*
 * Each validator wraps a lambda that gets an option's text and answers with an empty string to
 * accept it or with the reason to refuse it. The lambdas take the text by reference, as the
 * library wants, but leave it unchanged. The number checks demand that the whole text parses, and
 * the file checks only ask the file system, through calls that report errors instead of throwing.
 * UnknownScene is a plain function, because its caller has to supply the known names.
 */
#include "app/optionchecks.h"

#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <optional>

namespace app::checks {
namespace {

namespace fs = std::filesystem;

// The whole text as a number of type T, or nothing.
template <class T>
std::optional<T> Whole(const std::string& s) {
  T v{};
  // Parsing stops at the first character that doesn't fit, so "12x" leaves `end` before the x and
  // gives nothing. Leading spaces and a plus sign are refused too, and a number too large for T
  // sets `ec`.
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc{} || end != s.data() + s.size() || s.empty()) return std::nullopt;
  return v;
}

}  // namespace

CLI::Validator Seconds() {
  return CLI::Validator(
      [](std::string& s) -> std::string {
        double v = 0;
        auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
        // "nan" and "inf" parse as doubles, and nan is neither below 0 nor above the limit, so
        // only the isfinite test stops it. "1e6" is exactly the limit and passes.
        if (ec != std::errc{} || end != s.data() + s.size() || !std::isfinite(v) || v < 0 || v > kMaxSeconds)
          return "must be a number of seconds from 0 to " + std::to_string(static_cast<long long>(kMaxSeconds)) + ", not \"" + s + "\"";
        return {};
      },
      "SECONDS");
}

CLI::Validator Frames() {
  return CLI::Validator(
      [](std::string& s) -> std::string {
        auto v = Whole<long long>(s);
        if (!v || *v < 0 || *v > kMaxFrames)
          return "must be a whole number of frames from 0 to " + std::to_string(kMaxFrames) + ", not \"" + s + "\"";
        return {};
      },
      "FRAMES");
}

CLI::Validator Seed() {
  return CLI::Validator(
      [](std::string& s) -> std::string {
        // No range test is needed: 2^64 overflows the parse, and a minus sign doesn't parse for an
        // unsigned type.
        if (!Whole<uint64_t>(s)) return "must be a whole number from 0 to " + std::to_string(UINT64_MAX) + ", not \"" + s + "\"";
        return {};
      },
      "SEED");
}

CLI::Validator NonEmpty() {
  return CLI::Validator([](std::string& s) -> std::string { return s.empty() ? "must not be empty" : ""; }, "TEXT");
}

CLI::Validator InputFile() {
  return CLI::Validator(
      [](std::string& s) -> std::string {
        std::error_code ec;
        // Asked before the other two, since a folder also exists and can be readable.
        if (fs::is_directory(s, ec)) return "\"" + s + "\" is a folder, not a file of input";
        if (!fs::exists(s, ec)) return "no file of input \"" + s + "\"";
        if (::access(s.c_str(), R_OK) != 0) return "cannot read the file of input \"" + s + "\"";
        return {};
      },
      "FILE");
}

CLI::Validator LogFile() {
  return CLI::Validator(
      [](std::string& s) -> std::string {
        if (s.empty()) return "must name a file";
        // Looked at, never opened: the log opens it once. An open here would hand a FIFO's
        // waiting reader an end of file before the log's own open, which then waits for a
        // reader that never comes.
        std::error_code ec;
        const fs::file_status status = fs::status(s, ec);
        // A file that doesn't exist yet is a good log name, though its status may come with an
        // error set.
        if (ec && status.type() != fs::file_type::not_found) return "cannot write the log file \"" + s + "\"";
        if (fs::is_directory(status)) return "\"" + s + "\" is a folder, not a log file";
        const fs::path parent = fs::path(s).parent_path();
        if (!parent.empty() && !fs::is_directory(parent, ec))
          return "the folder of the log file \"" + s + "\" does not exist";
        // An existing file needs its own write permission; a new one needs write and search
        // permission on its folder. A bare "run.log" has an empty parent, which stands for the
        // current folder.
        const bool writable = fs::exists(status) ? ::access(s.c_str(), W_OK) == 0
                                                 : ::access(parent.empty() ? "." : parent.c_str(), W_OK | X_OK) == 0;
        if (!writable) return "cannot write the log file \"" + s + "\"";
        return {};
      },
      "FILE");
}

std::string UnknownScene(const std::string& option, const std::string& scene, const std::vector<std::string>& known) {
  if (std::find(known.begin(), known.end(), scene) != known.end()) return {};
  std::string list;
  for (const auto& k : known) list += (list.empty() ? "" : ", ") + k;
  return option + ": no scene \"" + scene + "\"; the known scenes are " + list;
}

}  // namespace app::checks
