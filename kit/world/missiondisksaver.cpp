#include "kit/world/missiondisksaver.h"

#include <memory>
#include <vector>

#include "kit/foundations/invarianttext.h"
#include "platform/core/log.h"

namespace QVX::Questline {

std::unique_ptr<MissionDiskSaver> MissionDiskSaver::singleton_;

namespace {
constexpr std::string_view kSeparator = " = ";
std::string MissionName(int n) { return "Mission_" + std::to_string(n); }
}  // namespace

MissionDiskSaver& MissionDiskSaver::LoadIfNotExists() {
  if (!singleton_) {
    // Published before reading, as readers during the load expect.
    singleton_.reset(new MissionDiskSaver());
    singleton_->LoadConfig();
  }
  return *singleton_;
}

void MissionDiskSaver::Unload() { singleton_.reset(); }

void MissionDiskSaver::LoadConfig() {
  // Read first: a file at the old place is only read while the new place holds none.
  std::vector<std::string> lines;
  const KitSaveFile::ReadState state = file_.Read(lines);
  file_.GetConfigFilePath();
  readedLineDups.clear();
  int filled = 0;  // lines that are not empty
  for (const std::string& raw : lines) {
    const std::string_view line = QVX::Basics::InvariantText::StripLineEnd(raw);
    if (!line.empty()) ++filled;
    const size_t at = line.find(kSeparator);
    if (at == std::string_view::npos) continue;
    if (line.find(kSeparator, at + kSeparator.size()) != std::string_view::npos) continue;  // more than two parts
    auto value = QVX::Basics::InvariantText::ParseWholeNumber(line.substr(at + kSeparator.size()));
    if (!value) continue;
    readedLineDups.emplace(std::string(line.substr(0, at)), *value);  // an earlier line of the same name stands
  }
  int used = 0;
  for (int n = 1; n <= BasicDefines::MAX_MISSIONS; ++n) {
    auto it = readedLineDups.find(MissionName(n));
    listOfMissionsToBeDone[static_cast<size_t>(n - 1)] = it == readedLineDups.end() ? 1 : it->second;
    used += it == readedLineDups.end() ? 0 : 1;
  }
  if (filled > used) file_.KeepAside(std::to_string(filled - used) + " lines that are no mission flag");
  if (state != KitSaveFile::ReadState::Unreadable) SaveConfig();
}

void MissionDiskSaver::SaveConfig() {
  std::vector<std::string> lines;
  lines.reserve(listOfMissionsToBeDone.size());
  for (int n = 1; n <= BasicDefines::MAX_MISSIONS; ++n)
    lines.push_back(MissionName(n) + std::string(kSeparator) +
                    QVX::Basics::InvariantText::WholeNumberToText(listOfMissionsToBeDone[static_cast<size_t>(n - 1)]));
  file_.Write(lines);
}

void MissionDiskSaver::RestartMissions() {
  listOfMissionsToBeDone.fill(1);
  SaveConfig();
}

bool MissionDiskSaver::InRange(int index, const char* caller) {
  if (index >= 0 && index < BasicDefines::MAX_MISSIONS) return true;
  engine::Debug::LogWarning(std::string("WARNING: ") + caller + " refused mission index " + std::to_string(index) +
                            " (the mission file holds 0 to " + std::to_string(BasicDefines::MAX_MISSIONS - 1) + ")");
  return false;
}

bool MissionDiskSaver::GetMissionToBeDone(int index) const {
  if (!InRange(index, "MissionDiskSaver.GetMissionToBeDone")) return false;
  return listOfMissionsToBeDone[static_cast<size_t>(index)] == 1;
}

bool MissionDiskSaver::SetMissionFlag(int index, int32_t flag) {
  if (!InRange(index, "MissionDiskSaver.SetMissionFlag")) return false;
  listOfMissionsToBeDone[static_cast<size_t>(index)] = flag;
  return true;
}

}  // namespace QVX::Questline
