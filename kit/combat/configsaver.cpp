#include "kit/combat/configsaver.h"

#include "kit/foundations/invarianttext.h"
#include "platform/core/log.h"
#include "platform/files/datapaths.h"
#include "platform/files/files.h"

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
  return line ? InvariantText::ParseWholeNumber(*line).value_or(def) : def;
}

float ConfigSaver::ReadParameter(LineReader& reader, float def) {
  const std::string* line = reader.Next();
  return line ? InvariantText::ParseDecimal(*line).value_or(def) : def;
}

ConfigSaver& ConfigSaver::LoadIfNotExists() {
  if (!singleton_) {
    singleton_.reset(new ConfigSaver());
    singleton_->ReadConfig();
  }
  return *singleton_;
}

void ConfigSaver::Unload() { singleton_.reset(); }

std::filesystem::path ConfigSaver::GetConfigFilePath() {
  const std::filesystem::path folder = engine::DataPaths::DataPath() / FOLDER;
  if (!Files::CreateDirectory(folder)) return {};
  const std::filesystem::path path = folder / FILE_NAME;
  // Only a file known to be missing is created; one that cannot be read is kept.
  if (Files::ReadAllText(path).Status() == FileStatus::Missing && Files::WriteAllText(path, "") == FileStatus::Ok)
    Debug::Log("Create file in " + path.string());
  return path;
}

void ConfigSaver::ReadConfig() {
  const std::filesystem::path path = GetConfigFilePath();
  auto read = path.empty() ? engine::FileResult<Files::Lines>::Failure(FileStatus::Unreadable, "no folder for it")
                           : Files::ReadLines(path);
  if (!read) {
    // The HUD goes on with the record's own values; the file, if any, is left alone.
    writesBlocked_ = read.Status() != FileStatus::Missing;
    Debug::LogWarning("WARNING -> could not read the config file " + (path.empty() ? FILE_NAME : path.string()) +
                      " (" + read.Message() + "); the default settings are used");
    return;
  }
  writesBlocked_ = false;
  LineReader reader(read.Value());
  parameters.actualTotalCash = ReadParameter(reader, kCashDefault);
  parameters.actualXSensitibity = ReadParameter(reader, kXDefault);
  parameters.actualYSensitibity = ReadParameter(reader, kYDefault);
  for (int32_t& value : parameters.placeholders) value = ReadParameter(reader, 0);
  for (int32_t& flag : parameters.listOfUnlockedStages) flag = ReadParameter(reader, 0);
  for (int32_t& flag : parameters.listOfUnlockedWeapons) flag = ReadParameter(reader, 0);
  // The first stage and the first weapon are always open.
  parameters.listOfUnlockedStages[0] = 1;
  parameters.listOfUnlockedWeapons[0] = 1;
  SaveConfig();
}

bool ConfigSaver::SaveConfig() {
  const std::filesystem::path path = writesBlocked_ ? std::filesystem::path{} : GetConfigFilePath();
  if (path.empty()) {
    Debug::LogWarning(std::string("WARNING -> the config file ") + FILE_NAME +
                      " was not written: " + (writesBlocked_ ? "it exists but could not be read" : "no folder for it"));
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
  if (Files::WriteLines(path, lines) != FileStatus::Ok) {
    Debug::LogWarning("WARNING -> could not write the config file " + path.string() +
                      ": the write failed and the file is as it was");
    return false;
  }
  ++writes;
  return true;
}

}  // namespace QVX::Armory
