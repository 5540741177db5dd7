#pragma once
// The game's one logger. Every debug, warning and error line goes through here so the
// runner can print it and tests can capture it word for word.
#include <sys/stat.h>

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
  // and a stdout whose reader has left stops the run as SIGPIPE would (StopSignal); any
  // other failed write there is said once (StandardOutput). A file is replaced and
  // written at once (ReserveOutput, then StartOutput). False, with the reason in `error`
  // and the output unchanged, if the file cannot be opened for writing.
  static bool ConfigureOutput(LogLevel min, const std::string& file = {}, std::string* error = nullptr);

  // What may refuse a log file by what it is (the stat of the file opened): "" when it
  // may be written, else why not.
  using FileVet = std::function<std::string(const struct stat&)>;
  // A log file in two steps, so that a run refused before it plays changes no file. This
  // one opens `file` as it stands, neither emptied nor made when missing (a FIFO waits
  // for its reader, as a shell's redirection would), asks `vet` about it, and holds
  // every line from here on in memory. False, with the reason in `error` and the output
  // unchanged, when it cannot be opened or `vet` refuses it.
  static bool ReserveOutput(LogLevel min, const std::string& file, std::string* error, FileVet vet = {});
  // Empties the reserved file (a regular one), or makes it when it was missing and
  // `vet` lets it be, and writes the held lines to it; nothing to do (true) when no file
  // is reserved. False, with the reason in `error`, when it cannot: the held lines are
  // dropped and the output is what it was before ReserveOutput.
  static bool StartOutput(std::string* error = nullptr);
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
