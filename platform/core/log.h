#pragma once
// The game's one logger. Every debug, warning and error line goes through here so the
// runner can print it and tests can capture it word for word.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Debug, Warning, Error };

struct LogLine {
  LogLevel level;
  std::string text;
};

class Debug {
 public:
  static void Log(std::string_view text);
  static void LogWarning(std::string_view text);
  static void LogError(std::string_view text);
  static void Write(LogLevel level, std::string_view text);

  // The runner's output: lines below `min` are dropped; an empty path prints to stdout,
  // and a stdout whose reader has left stops the run as SIGPIPE would (StopSignal).
  // False, with the reason in `error` and the output unchanged, if the file cannot be
  // opened for writing.
  static bool ConfigureOutput(LogLevel min, const std::string& file = {}, std::string* error = nullptr);
  static void SetQuiet(bool quiet);   // tests keep stdout clean
};

// Records every line written while it lives (nested captures each see all lines).
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<LogLine>& Lines() const { return lines_; }
  bool Contains(std::string_view text) const;          // exact line
  bool ContainsPart(std::string_view fragment) const;  // substring of any line
  int Count(std::string_view text) const;
  void Clear() { lines_.clear(); }

 private:
  friend class Debug;
  std::vector<LogLine> lines_;
};

}  // namespace engine
