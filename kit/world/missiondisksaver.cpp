/*
 * Keeps two sets of mission flags: the working list that the game reads and changes, and a copy of
 * what the disk is known to hold. Loading parses the file into both, then writes the working list
 * back. SetMissionFlag changes memory alone, so a SaveConfig must follow for the change to last.
 * DoneOnDisk answers from the disk copy, which is parsed again once a newer save has landed.
 */
#include "kit/world/missiondisksaver.h"

#include <memory>
#include <vector>

#include "kit/foundations/invarianttext.h"
#include "platform/core/log.h"
#include "platform/files/files.h"
#include "platform/files/filewriter.h"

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

// References handed out by LoadIfNotExists dangle after this, and flags not yet saved are lost.
void MissionDiskSaver::Unload() { singleton_.reset(); }

// Mission n goes to slot n - 1: "Mission_3 = 0" sets flags[2] to 0. Values other than 0 and 1 are
// kept as read. Stray lines are the filled ones that supplied no flag, so repeats and numbers
// above 200 count too: "Mission_1 = 0", "Mission_1 = 1" and "hello" give 3 - 1 = 2.
MissionDiskSaver::Flags MissionDiskSaver::ParseFlags(const std::vector<std::string>& lines,
                                                     std::map<std::string, int32_t>& named, int& strayLines) {
  named.clear();
  int filled = 0;  // lines that are not empty
  for (const std::string& raw : lines) {
    const std::string_view line = QVX::Basics::InvariantText::StripLineEnd(raw);
    if (!line.empty()) ++filled;
    const size_t at = line.find(kSeparator);
    if (at == std::string_view::npos) continue;
    if (line.find(kSeparator, at + kSeparator.size()) != std::string_view::npos) continue;  // more than two parts
    auto value = QVX::Basics::InvariantText::ParseWholeNumber(line.substr(at + kSeparator.size()));
    if (!value) continue;
    named.emplace(std::string(line.substr(0, at)), *value);  // an earlier line of the same name stands
  }
  Flags flags{};
  int used = 0;
  for (int n = 1; n <= BasicDefines::MAX_MISSIONS; ++n) {
    auto it = named.find(MissionName(n));
    flags[static_cast<size_t>(n - 1)] = it == named.end() ? 1 : it->second;
    used += it == named.end() ? 0 : 1;
  }
  strayLines = filled - used;
  return flags;
}

void MissionDiskSaver::LoadConfig() {
  // Read first: a file at the old place is only read while the new place holds none.
  // The version first: a save landing during the read then still counts as news.
  onDiskVersion_ = engine::FileWriter::SavedVersion(file_.Path());
  std::vector<std::string> lines;
  const KitSaveFile::ReadState state = file_.Read(lines);
  file_.GetConfigFilePath();
  int stray = 0;
  listOfMissionsToBeDone = ParseFlags(lines, readedLineDups, stray);
  // What the file holds until a save of it reaches the disk.
  onDisk_ = listOfMissionsToBeDone;
  // Must come before SaveConfig, whose rewrite drops the stray lines. If the copy fails, KeepAside
  // blocks the file and the save below is refused.
  if (stray > 0) file_.KeepAside(std::to_string(stray) + " lines that are no mission flag");
  // After an unreadable file the flags are only defaults, all 1, and must not replace it.
  if (state != KitSaveFile::ReadState::Unreadable) SaveConfig();
}

int MissionDiskSaver::DoneOnDisk(int count) {
  if (Blocked()) return 0;  // nothing is known of what the file holds
  const uint64_t version = engine::FileWriter::SavedVersion(file_.Path());
  if (version != onDiskVersion_) {
    std::map<std::string, int32_t> named;
    int stray = 0;
    onDisk_ = ParseFlags(engine::Files::SplitLines(engine::FileWriter::SavedText(file_.Path())), named, stray);
    onDiskVersion_ = version;
  }
  int done = 0;
  // A count above 200 is cut to the list's size, and a negative one gives 0.
  for (int i = 0; i < count && i < BasicDefines::MAX_MISSIONS; ++i) done += onDisk_[static_cast<size_t>(i)] == 0 ? 1 : 0;
  return done;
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
  // A flag such as 2 is neither to do here nor done in DoneOnDisk. A refused index also answers
  // false, just as a finished mission does.
  return listOfMissionsToBeDone[static_cast<size_t>(index)] == 1;
}

bool MissionDiskSaver::SetMissionFlag(int index, int32_t flag) {
  if (!InRange(index, "MissionDiskSaver.SetMissionFlag")) return false;
  listOfMissionsToBeDone[static_cast<size_t>(index)] = flag;
  return true;
}

}  // namespace QVX::Questline
