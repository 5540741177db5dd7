#include "app/optionchecks.h"

#include <fcntl.h>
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
        std::error_code ec;
        if (s.empty()) return "must name a file";
        if (fs::is_directory(s, ec)) return "\"" + s + "\" is a folder, not a log file";
        const fs::path parent = fs::path(s).parent_path();
        if (!parent.empty() && !fs::is_directory(parent, ec))
          return "the folder of the log file \"" + s + "\" does not exist";
        // Open it the way the log will (appending, created when missing) and remove only
        // what this check itself created.
        const bool existed = fs::exists(s, ec);
        const int fd = ::open(s.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
        if (fd < 0) return "cannot write the log file \"" + s + "\"";
        ::close(fd);
        if (!existed) ::unlink(s.c_str());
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
