#pragma once
// One kit text file in the persistent data folder, shared by the mission file and the
// save game. It never costs progress: a file that exists but cannot be read, or is far
// larger than its format, is left alone, and no later write may replace it, because
// what is in memory then is only defaults; a file holding lines its format cannot
// hold is copied aside before it is rewritten; writes replace the file atomically
// (temporary file, flush, rename), off the frame and in order (FileWriter). Older
// builds kept the file beside the folder (the folder's path directly followed by the
// name): that file is read when the folder holds none and it is a regular file of the
// user running the game, and it is left as it is.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files/files.h"

namespace QVX::Questline {

class KitSaveFile {
 public:
  enum class ReadState { Read, Missing, Unreadable };

  // Reads one value per line, in order, the way both files are read.
  class LineReader {
   public:
    LineReader(const std::vector<std::string>& lines, bool failed) : lines_(lines), failed_(failed) {}
    // The parsed value; 0 for a missing line or one that is no whole number; the
    // default only when the file itself could not be read.
    int32_t ReadParameter(int32_t fallback);
    // The line as it is; empty for a missing line; the default on a failed read.
    std::string ReadParameter(const std::string& fallback);
    // Lines that were there but held no whole number, and lines never read.
    int BadLines() const { return bad_; }
    size_t UnreadLines() const { return next_ < lines_.size() ? lines_.size() - next_ : 0; }

   private:
    const std::vector<std::string>& lines_;
    bool failed_;
    size_t next_ = 0;
    int bad_ = 0;
  };

  // Both formats hold a few kilobytes; a file this large is no save file.
  static constexpr uintmax_t kMaxBytes = engine::Files::kMaxSmallFileBytes;

  explicit KitSaveFile(std::string fileName, uintmax_t maxBytes = kMaxBytes)
      : fileName_(std::move(fileName)), maxBytes_(maxBytes) {}

  const std::string& FileName() const { return fileName_; }
  // Where the file lies now; empty when the folder cannot hold it.
  std::filesystem::path Path() const;
  // The path, after creating the file empty when it is missing; `note` is logged with
  // the path when it had to be created.
  std::filesystem::path GetConfigFilePath(std::string_view note = {});

  // Removes what an interrupted write left, then reads the file (or the one at the old
  // place), without a leading byte-order mark.
  ReadState Read(std::vector<std::string>& lines);
  // Copies what Read found to <file>.corrupt-<n>, with a warning naming `what`, before a
  // rewrite drops it; if no copy can be made, later writes are refused.
  void KeepAside(const std::string& what);
  // Hands the lines to the file writer, which replaces the file in the order of the
  // saves; false, with a warning, when the save was refused or failed at once (the
  // file is then as it was).
  bool Write(const std::vector<std::string>& lines);
  bool WritesBlocked() const { return writesBlocked_; }
  // Waits for the file's saves (a flush of the writer): true when the last of them
  // reached the disk. A false answer stays for the rest of the run in WriteFailed():
  // what a later save of the other file would rely on is not on disk.
  bool Confirm();
  bool WriteFailed() const { return writeFailed_; }

 private:
  std::filesystem::path OldPath() const;
  // What the old place holds, or nothing when it holds no file the kit may take as its
  // own (passed over with a warning: a link, a FIFO, another user's file...).
  std::optional<engine::FileResult<std::string>> ReadOldPlace(const std::filesystem::path& newPath) const;
  void RemoveLeftTemporaries(const std::filesystem::path& path) const;
  void Block(const std::filesystem::path& path);

  std::string fileName_;
  uintmax_t maxBytes_;
  bool writesBlocked_ = false;
  bool writeFailed_ = false;
  std::string readText_;  // what Read found in the file itself; empty for the old place
};

}  // namespace QVX::Questline
