#include "kit/combat/configsaver.h"

#include "kit/foundations/invarianttext.h"
#include "platform/core/cleantext.h"
#include "platform/core/log.h"
#include "platform/files/datapaths.h"
#include "platform/files/files.h"
#include "platform/files/filewriter.h"

namespace QVX::Armory {

using engine::Debug;
using engine::FileStatus;
using engine::Files;
using QVX::Basics::InvariantText;

std::unique_ptr<ConfigSaver> ConfigSaver::singleton_;

namespace {
// Defaults of the lines as read; a record made from nothing has its own (both 2).
constexpr int32_t kCashDefault = 0;
constexpr float kXDefault = 1.0f;
constexpr float kYDefault = 0.25f;
}  // namespace

const std::string* ConfigSaver::LineReader::Next() { return next_ < lines_.size() ? &lines_[next_++] : nullptr; }

int32_t ConfigSaver::ReadParameter(LineReader& reader, int32_t def) {
  const std::string* line = reader.Next();
  if (!line) return def;
  const auto v = InvariantText::ParseWholeNumber(*line);
  if (!v) reader.MarkBad();
  return v.value_or(def);
}

float ConfigSaver::ReadParameter(LineReader& reader, float def) {
  const std::string* line = reader.Next();
  if (!line) return def;
  const auto v = InvariantText::ParseDecimal(*line);
  if (!v) reader.MarkBad();
  return v.value_or(def);
}

ConfigSaver& ConfigSaver::LoadIfNotExists() {
  if (!singleton_) {
    singleton_.reset(new ConfigSaver());
    singleton_->ReadConfig();
  }
  return *singleton_;
}

void ConfigSaver::Unload() { singleton_.reset(); }

std::filesystem::path ConfigSaver::Place() { return engine::DataPaths::DataPath() / FOLDER / FILE_NAME; }

std::filesystem::path ConfigSaver::FilePath() {
  return Files::CreateDirectory(engine::DataPaths::DataPath() / FOLDER) ? Place() : std::filesystem::path{};
}

std::filesystem::path ConfigSaver::GetConfigFilePath() {
  const std::filesystem::path path = FilePath();
  if (path.empty()) return path;
  // Only a file known to be missing is created; one that cannot be read is kept. Telling
  // needs no read (the file may be huge), and a save still queued for it counts as it.
  // The queue is asked first: a save it no longer holds is on the disk, while one that
  // finished between a look at the disk and a look at the queue would be missed.
  std::error_code ec;
  const bool missing = !engine::FileWriter::Queued(path) &&
                       std::filesystem::symlink_status(path, ec).type() == std::filesystem::file_type::not_found;
  if (missing) {
    engine::FileWriter::Write(path, "");
    Debug::Log("Create file in " + engine::EscapeText(path.string()));
  }
  return path;
}

engine::FileResult<std::string> ConfigSaver::ReadFile(const std::filesystem::path& path) {
  using Result = engine::FileResult<std::string>;
  if (path.empty()) return Result::Failure(FileStatus::Unreadable, "no folder for it");
  auto read = Files::ReadAllText(path, Files::kMaxSmallFileBytes);
  // A file not made yet reads as an empty one: every line takes its default.
  if (read.Status() == FileStatus::Missing) return Result::Success("");
  if (read.Status() == FileStatus::TooLarge)
    return Result::Failure(FileStatus::TooLarge, read.Message() + ", far more than a config file holds");
  return read;
}

void ConfigSaver::ReadConfig() {
  const std::filesystem::path path = FilePath();
  const auto read = ReadFile(path);
  if (!read) {
    // The HUD goes on with the record's own values; the file, if any, is left alone.
    writesBlocked_ = true;
    engine::FileWriter::Refuse(Place());
    Debug::LogWarning("WARNING -> could not read the config file " + engine::EscapeText(Place().string()) +
                      " (" + read.Message() + "); the default settings are used and the file is left as it is");
    return;
  }
  writesBlocked_ = false;
  GetConfigFilePath();
  const Files::Lines lines = Files::SplitLines(std::string(Files::WithoutByteOrderMark(read.Value())));
  LineReader reader(lines);
  parameters.actualTotalCash = ReadParameter(reader, kCashDefault);
  parameters.actualXSensitibity = ReadParameter(reader, kXDefault);
  parameters.actualYSensitibity = ReadParameter(reader, kYDefault);
  for (int32_t& value : parameters.placeholders) value = ReadParameter(reader, 0);
  for (int32_t& flag : parameters.listOfUnlockedStages) flag = ReadParameter(reader, 0);
  for (int32_t& flag : parameters.listOfUnlockedWeapons) flag = ReadParameter(reader, 0);
  // The first stage and the first weapon are always open.
  parameters.listOfUnlockedStages[0] = 1;
  parameters.listOfUnlockedWeapons[0] = 1;
  // The rewrite drops what the lines held that no value could: a copy keeps it.
  if (reader.BadLines() > 0 || reader.UnreadLines() > 0) {
    const std::string what = std::to_string(reader.BadLines()) + " lines that are no number and " +
                             std::to_string(reader.UnreadLines()) + " lines beyond the " +
                             std::to_string(LINE_COUNT);
    const auto copy = Files::CopyAside(path, read.Value());
    if (!copy) {
      writesBlocked_ = true;
      Debug::LogWarning("WARNING -> the config file " + engine::EscapeText(path.string()) + " holds " + what +
                        " and could not be copied aside; it is left as it is and nothing is saved to it in this run");
      engine::FileWriter::Refuse(path);
      return;
    }
    Debug::LogWarning("WARNING -> the config file " + engine::EscapeText(path.string()) + " holds " + what + "; copied it to " +
                      engine::EscapeText(copy->string()) + " before rewriting it");
  }
  SaveConfig();
}

bool ConfigSaver::SaveConfig() {
  const std::filesystem::path path = writesBlocked_ ? std::filesystem::path{} : GetConfigFilePath();
  if (path.empty()) {
    Debug::LogWarning("WARNING -> the config file " + engine::EscapeText(Place().string()) +
                      " was not written: " + (writesBlocked_ ? "it exists but could not be read" : "no folder for it"));
    engine::FileWriter::Refuse(Place());
    return false;
  }
  Files::Lines lines;
  lines.reserve(LINE_COUNT);
  lines.push_back(InvariantText::WholeNumberToText(parameters.actualTotalCash));
  lines.push_back(InvariantText::DecimalToText(parameters.actualXSensitibity));
  lines.push_back(InvariantText::DecimalToText(parameters.actualYSensitibity));
  for (int32_t value : parameters.placeholders) lines.push_back(InvariantText::WholeNumberToText(value));
  for (int32_t flag : parameters.listOfUnlockedStages) lines.push_back(InvariantText::WholeNumberToText(flag));
  for (int32_t flag : parameters.listOfUnlockedWeapons) lines.push_back(InvariantText::WholeNumberToText(flag));
  if (!engine::FileWriter::WriteLines(path, lines)) {
    Debug::LogWarning("WARNING -> could not write the config file " + engine::EscapeText(path.string()) +
                      ": the write failed and the file is as it was");
    return false;
  }
  ++writes;
  return true;
}

}  // namespace QVX::Armory
