#pragma once
// One kit text file in the persistent data folder, shared by the mission file and the
// save game. It never costs progress: a file that exists but cannot be read is left
// alone, and no later write may replace it, because what is in memory then is only
// defaults; writes replace the file atomically (temporary file, flush, rename).
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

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

   private:
    const std::vector<std::string>& lines_;
    bool failed_;
    size_t next_ = 0;
  };

  explicit KitSaveFile(std::string fileName) : fileName_(std::move(fileName)) {}

  const std::string& FileName() const { return fileName_; }
  // Where the file lies now; empty when the folder cannot hold it.
  std::filesystem::path Path() const;
  // The path, after creating the file empty when it is missing; `note` is logged with
  // the path when it had to be created.
  std::filesystem::path GetConfigFilePath(std::string_view note = {});

  ReadState Read(std::vector<std::string>& lines);
  // False, with a warning, when the write failed or was refused; the file is then as
  // it was.
  bool Write(const std::vector<std::string>& lines);
  bool WritesBlocked() const { return writesBlocked_; }

 private:
  std::string fileName_;
  bool writesBlocked_ = false;
};

}  // namespace QVX::Questline
