#pragma once
// Text files for the game. Names that game code gives are joined under a base folder
// (usually DataPaths::PersistentDataPath()) and refused if they try to leave it; the
// plain-path overloads are for callers that own a full path (the runner, the store).
// Only regular files are read or written, never through a link in the file's place
// (RegularFile), and no read goes past its cap. Writes replace the target atomically:
// a crash at any point leaves either the old file or the new one, whole; a link, FIFO
// or device standing in the target's place is left as it is and the write fails.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files/fileresult.h"

namespace engine {

class Files {
 public:
  using Path = std::filesystem::path;
  using Lines = std::vector<std::string>;

  // base/name, or nothing (and an error line) for an absolute name, an empty one,
  // or one whose ".." parts lead outside base.
  static std::optional<Path> Join(const Path& base, std::string_view name);

  // ---- plain paths ----
  static bool CreateDirectory(const Path& dir);  // with its parents; true if it exists after
  static bool Exists(const Path& path);
  // Settings and save files hold a few kilobytes; a file this large is none of them.
  static constexpr uintmax_t kMaxSmallFileBytes = 1 << 20;
  // Waits for a save of the file that FileWriter still has queued. TooLarge past
  // `maxBytes`; Unreadable when something else than a regular file stands there.
  static FileResult<std::string> ReadAllText(const Path& path, uintmax_t maxBytes = kMaxSmallFileBytes);
  // Split at '\n' (a trailing '\r' is dropped); a final newline ends the last line.
  static FileResult<Lines> ReadLines(const Path& path, uintmax_t maxBytes = kMaxSmallFileBytes);
  // A file the user named (a command-line option): links are followed and a FIFO or a
  // device is read as the user chose, but never past `maxBytes`.
  static FileResult<std::string> ReadNamedFile(const Path& path, uintmax_t maxBytes);
  static Lines SplitLines(const std::string& text);  // as ReadLines splits a file
  static std::string JoinLines(const Lines& lines);   // as WriteLines joins them
  // The text without a leading UTF-8 byte-order mark, which some editors write.
  static std::string_view WithoutByteOrderMark(std::string_view text);
  static FileStatus WriteAllText(const Path& path, std::string_view text);
  static FileStatus WriteLines(const Path& path, const Lines& lines);  // each line ends with '\n'
  // As WriteAllText, with the failure's line in `why` instead of the log: for threads
  // that may not log.
  static FileStatus TryWriteAllText(const Path& path, std::string_view text, std::string* why);
  static bool Delete(const Path& path);  // true if no file is left there
  // The entries of a folder, as far as it can be read; nothing when it cannot be.
  static std::vector<Path> ListFolder(const Path& folder);
  // The first <file><tag><n> (n from 1) that is free, for keeping a damaged file aside;
  // `taken` says whether a candidate is in use (default: something exists there).
  static std::optional<Path> FreeName(const Path& file, std::string_view tag,
                                      const std::function<bool(const Path&)>& taken = {});
  // Writes `text`, what was read of `file`, to its first free <file>.corrupt-<n>, before
  // a rewrite drops it: the copy's path, or nothing when it could not be made.
  static std::optional<Path> CopyAside(const Path& file, std::string_view text);

  // ---- names under a base folder ----
  static bool CreateDirectory(const Path& base, std::string_view name);
  static bool Exists(const Path& base, std::string_view name);
  static FileResult<std::string> ReadAllText(const Path& base, std::string_view name);
  static FileResult<Lines> ReadLines(const Path& base, std::string_view name);
  static FileStatus WriteAllText(const Path& base, std::string_view name, std::string_view text);
  static FileStatus WriteLines(const Path& base, std::string_view name, const Lines& lines);
  static bool Delete(const Path& base, std::string_view name);

  // Tests make a step of the atomic write fail: the hook returns true to fail it.
  enum class WriteStep { Open, Write, Sync, Rename, SyncFolder };
  using WriteFault = std::function<bool(WriteStep)>;
  static void SetWriteFault(WriteFault fault);  // empty: no faults
};

}  // namespace engine
