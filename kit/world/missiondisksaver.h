#pragma once
// The mission file: one to-do flag per mission ("Mission_n = v", n from 1), read once
// when the saver is first used, rewritten at once in normalised form, and written
// again whenever a mission pays. Flag 1 is "to do", 0 "done".
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "kit/world/basicdefines.h"
#include "kit/world/kitsavefile.h"

namespace QVX::Questline {

class MissionDiskSaver {
 public:
  static constexpr const char* configFileName = "_Missions.dat";

  static MissionDiskSaver* Singleton() { return singleton_.get(); }
  static MissionDiskSaver& LoadIfNotExists();
  // Drops the singleton; the next use reads the file again (a new data folder, tests).
  static void Unload();

  void SaveConfig();
  void RestartMissions();  // every mission to do again, written at once
  std::filesystem::path GetConfigFilePath() { return file_.GetConfigFilePath(); }

  // Refused, with a log line and no change, for an index outside the flag list.
  bool GetMissionToBeDone(int index) const;
  // The file exists but could not be read in this run (a passing failure, or far too
  // large): it is kept as it is, and no mission may start and pay on flags that are
  // only defaults.
  bool Blocked() const { return file_.WritesBlocked(); }
  // Whether the last save reached the disk, waiting for it; a failure stays in
  // WriteFailed() for the rest of the run (KitSaveFile::Confirm).
  bool Confirm() { return file_.Confirm(); }
  bool WriteFailed() const { return file_.WriteFailed(); }
  // Missions 0 to count - 1 that the file on disk calls done (0 while Blocked).
  int DoneOnDisk(int count);
  bool SetMissionFlag(int index, int32_t flag);

  std::map<std::string, int32_t> readedLineDups;  // name -> value of the lines read
  std::array<int32_t, BasicDefines::MAX_MISSIONS> listOfMissionsToBeDone{};

 private:
  MissionDiskSaver() : file_(configFileName) {}
  using Flags = std::array<int32_t, BasicDefines::MAX_MISSIONS>;
  void LoadConfig();
  static bool InRange(int index, const char* caller);
  // The flags of a file's lines (1 for a mission it does not name), its lines by name,
  // and how many lines that are not empty name no mission.
  static Flags ParseFlags(const std::vector<std::string>& lines, std::map<std::string, int32_t>& named,
                          int& strayLines);

  KitSaveFile file_;
  Flags onDisk_{};
  uint64_t onDiskVersion_ = 0;
  static std::unique_ptr<MissionDiskSaver> singleton_;
};

}  // namespace QVX::Questline
