#pragma once
// The mission file: one to-do flag per mission ("Mission_n = v", n from 1), read once
// when the saver is first used, rewritten at once in normalised form, and written
// again whenever a mission pays. Flag 1 is "to do", 0 "done".
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>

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
  bool SetMissionFlag(int index, int32_t flag);

  std::map<std::string, int32_t> readedLineDups;  // name -> value of the lines read
  std::array<int32_t, BasicDefines::MAX_MISSIONS> listOfMissionsToBeDone{};

 private:
  MissionDiskSaver() : file_(configFileName) {}
  void LoadConfig();
  static bool InRange(int index, const char* caller);

  KitSaveFile file_;
  static std::unique_ptr<MissionDiskSaver> singleton_;
};

}  // namespace QVX::Questline
