#include "kit/world/kitsavefile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "kit/foundations/invarianttext.h"
#include "platform/core/cleantext.h"
#include "platform/core/log.h"
#include "platform/files/datapaths.h"
#include "platform/files/files.h"
#include "platform/files/filewriter.h"
#include "platform/files/regularfile.h"

namespace QVX::Questline {

using engine::Debug;
using engine::FileResult;
using engine::FileStatus;
using engine::Files;

namespace {
// The data folder's path came from outside: a log line shows it escaped.
std::string Shown(const std::filesystem::path& path) { return engine::EscapeText(path.string()); }
}  // namespace

int32_t KitSaveFile::LineReader::ReadParameter(int32_t fallback) {
  if (failed_) return fallback;
  if (next_ >= lines_.size()) return 0;
  auto v = QVX::Basics::InvariantText::ParseWholeNumber(lines_[next_++]);
  if (!v) ++bad_;
  return v.value_or(0);
}

std::string KitSaveFile::LineReader::ReadParameter(const std::string& fallback) {
  if (failed_) return fallback;
  if (next_ >= lines_.size()) return {};
  return std::string(QVX::Basics::InvariantText::StripLineEnd(lines_[next_++]));
}

std::filesystem::path KitSaveFile::Path() const {
  return Files::Join(engine::DataPaths::PersistentDataPath(), fileName_).value_or(std::filesystem::path{});
}

std::filesystem::path KitSaveFile::GetConfigFilePath(std::string_view note) {
  const std::filesystem::path path = Path();
  if (path.empty()) return path;
  // Only a file known to be missing is created; one that exists but cannot be read
  // (or whose state cannot be told) is kept. Telling needs no read: the file may be huge.
  // A save still queued for it counts as the file. The queue is asked first: a save it
  // no longer holds is on the disk, while one that finished between a look at the disk
  // and a look at the queue would be missed.
  std::error_code ec;
  const bool missing = !engine::FileWriter::Queued(path) &&
                       std::filesystem::symlink_status(path, ec).type() == std::filesystem::file_type::not_found;
  if (missing && Files::CreateDirectory(path.parent_path())) {
    engine::FileWriter::Write(path, "");
    if (!note.empty()) Debug::Log(std::string(note) + Shown(path));
  }
  return path;
}

std::filesystem::path KitSaveFile::OldPath() const {
  const std::filesystem::path folder = engine::DataPaths::PersistentDataPath();
  if (folder.empty() || folder.filename().empty()) return {};  // "dir/" + name is the new place itself
  return std::filesystem::path(folder.string() + fileName_);
}

// The old place lies outside the data folder, where anyone may have put a file: only a
// regular file of the user running the game is taken for the kit's. It is opened and
// then looked at, so what is checked is what is read.
std::optional<FileResult<std::string>> KitSaveFile::ReadOldPlace(const std::filesystem::path& newPath) const {
  const std::filesystem::path oldPath = OldPath();
  if (oldPath.empty()) return std::nullopt;
  engine::RegularFile file = engine::RegularFile::Open(oldPath, O_RDONLY);
  if (file.Status() == FileStatus::Missing) return std::nullopt;
  std::string refusal;
  struct stat st {};
  if (!file.Ok())
    refusal = file.Reason();
  else if (::fstat(file.Fd(), &st) != 0)
    refusal = std::strerror(errno);
  else if (st.st_uid != ::geteuid())
    refusal = "it belongs to user " + std::to_string(st.st_uid) + ", not to the one running the game";
  if (!refusal.empty()) {
    Debug::LogWarning("WARNING: passing over " + Shown(oldPath) + ", where older builds kept " + fileName_ + " (" +
                      refusal + "); it is left as it is and not read");
    return std::nullopt;
  }
  Debug::Log("reading " + Shown(oldPath) + " from where older builds kept it; it is saved to " + Shown(newPath) +
             " from now on");
  return file.ReadAll(maxBytes_);
}

// A write that was cut short leaves its temporary beside the file; the folder holds one
// run at a time, so any such file is left over.
void KitSaveFile::RemoveLeftTemporaries(const std::filesystem::path& path) const {
  const std::string prefix = "." + fileName_ + ".tmp-";
  for (const std::filesystem::path& entry : Files::ListFolder(path.parent_path())) {
    const std::string name = entry.filename().string();
    std::error_code ec;
    if (name.rfind(prefix, 0) != 0 || !std::filesystem::is_regular_file(std::filesystem::symlink_status(entry, ec)))
      continue;
    if (Files::Delete(entry)) Debug::Log("removed " + Shown(entry) + ", left by a save that was cut short");
  }
}

// Nothing is saved to the file in this run, and the run does not count as saved.
void KitSaveFile::Block(const std::filesystem::path& path) {
  writesBlocked_ = true;
  engine::FileWriter::Refuse(path);
}

KitSaveFile::ReadState KitSaveFile::Read(std::vector<std::string>& lines) {
  lines.clear();
  readText_.clear();
  std::filesystem::path path = Path();
  if (path.empty()) {
    Block(fileName_);
    return ReadState::Unreadable;
  }
  // A save of this file still on its way owns the temporary beside it.
  if (!engine::FileWriter::Queued(path)) RemoveLeftTemporaries(path);
  bool old = false;
  auto result = Files::ReadAllText(path, maxBytes_);
  if (result.Status() == FileStatus::Missing) {
    if (auto oldResult = ReadOldPlace(path)) {
      path = OldPath();
      old = true;
      result = std::move(*oldResult);
    }
  }
  if (result) {
    lines = Files::SplitLines(std::string(Files::WithoutByteOrderMark(result.Value())));
    if (!old) readText_ = result.Value();
    writesBlocked_ = false;
    return ReadState::Read;
  }
  if (result.Status() == FileStatus::Missing) {
    writesBlocked_ = false;
    return ReadState::Missing;
  }
  Block(path);
  if (result.Status() == FileStatus::TooLarge)
    Debug::LogWarning("WARNING: " + Shown(path) + " is " + result.Message() +
                      ", far more than a save file holds; it is left as it is and nothing is saved to it in "
                      "this run");
  else
    Debug::LogWarning("WARNING: could not read " + Shown(path) + " (" + result.Message() +
                      "); it is left as it is and nothing is saved to it in this run");
  return ReadState::Unreadable;
}

void KitSaveFile::KeepAside(const std::string& what) {
  if (readText_.empty()) return;
  const std::filesystem::path path = Path();
  if (const auto copy = Files::CopyAside(path, readText_)) {
    Debug::LogWarning("WARNING: " + Shown(path) + " holds " + what + "; copied it to " + Shown(*copy) +
                      " before rewriting it");
    return;
  }
  Block(path);
  Debug::LogWarning("WARNING: " + Shown(path) + " holds " + what +
                    " and could not be copied aside; it is left as it is and nothing is saved to it in this run");
}

bool KitSaveFile::Confirm() {
  const std::filesystem::path path = Path();
  const bool saved = !path.empty() && engine::FileWriter::Saved(path);
  writeFailed_ = writeFailed_ || !saved;
  return saved;
}

bool KitSaveFile::Write(const std::vector<std::string>& lines) {
  const std::filesystem::path path = Path();
  if (writesBlocked_ || path.empty()) {
    Debug::LogWarning("WARNING: not saving " + (path.empty() ? fileName_ : Shown(path)) +
                      ": its content could not be read, so it is kept as it is");
    engine::FileWriter::Refuse(path.empty() ? std::filesystem::path(fileName_) : path);
    return false;
  }
  if (!Files::CreateDirectory(path.parent_path())) {
    Debug::LogWarning("WARNING: could not save " + Shown(path) + ": no folder to hold it");
    engine::FileWriter::Refuse(path);
    return false;
  }
  if (!engine::FileWriter::WriteLines(path, lines)) {
    Debug::LogWarning("WARNING: could not save " + Shown(path) + ": the write failed and the file is as it was");
    return false;
  }
  return true;
}

}  // namespace QVX::Questline
