#include "kit/world/kitsavefile.h"

#include "kit/foundations/invarianttext.h"
#include "platform/core/log.h"
#include "platform/files/datapaths.h"
#include "platform/files/files.h"

namespace QVX::Questline {

using engine::Debug;
using engine::FileStatus;
using engine::Files;

int32_t KitSaveFile::LineReader::ReadParameter(int32_t fallback) {
  if (failed_) return fallback;
  if (next_ >= lines_.size()) return 0;
  return QVX::Basics::InvariantText::ParseWholeNumber(lines_[next_++]).value_or(0);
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
  // (or whose state cannot be told) is kept.
  if (Files::ReadAllText(path).Status() == FileStatus::Missing && Files::CreateDirectory(path.parent_path()) &&
      Files::WriteAllText(path, "") == FileStatus::Ok && !note.empty())
    Debug::Log(std::string(note) + path.string());
  return path;
}

KitSaveFile::ReadState KitSaveFile::Read(std::vector<std::string>& lines) {
  lines.clear();
  const std::filesystem::path path = Path();
  if (path.empty()) {
    writesBlocked_ = true;
    return ReadState::Unreadable;
  }
  auto result = Files::ReadLines(path);
  if (result) {
    lines = result.Value();
    writesBlocked_ = false;
    return ReadState::Read;
  }
  if (result.Status() == FileStatus::Missing) {
    writesBlocked_ = false;
    return ReadState::Missing;
  }
  writesBlocked_ = true;
  Debug::LogWarning("WARNING: could not read " + path.string() + " (" + result.Message() +
                    "); it is left as it is and nothing is saved to it in this run");
  return ReadState::Unreadable;
}

bool KitSaveFile::Write(const std::vector<std::string>& lines) {
  const std::filesystem::path path = Path();
  if (writesBlocked_ || path.empty()) {
    Debug::LogWarning("WARNING: not saving " + (path.empty() ? fileName_ : path.string()) +
                      ": its content could not be read, so it is kept as it is");
    return false;
  }
  if (!Files::CreateDirectory(path.parent_path())) {
    Debug::LogWarning("WARNING: could not save " + path.string() + ": no folder to hold it");
    return false;
  }
  if (Files::WriteLines(path, lines) != FileStatus::Ok) {
    Debug::LogWarning("WARNING: could not save " + path.string() + ": the write failed and the file is as it was");
    return false;
  }
  return true;
}

}  // namespace QVX::Questline
