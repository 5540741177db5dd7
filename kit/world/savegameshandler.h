#pragma once
// The save game: money, a distance record, placeholders, unlock flags and the last
// loaded scene, one value per line (53 lines). Read once when the handler is first
// used, rewritten at once in normalised form, written again when a mission pays.
#include <memory>

#include "kit/world/configurationtype.h"
#include "kit/world/kitsavefile.h"

namespace QVX::Questline {

class SavegamesHandler {
 public:
  static constexpr const char* configFileName = "____SaveGames.dat";
  static constexpr int LINE_COUNT = 53;

  static SavegamesHandler* Singleton() { return singleton_.get(); }
  static SavegamesHandler& LoadIfNotExists();
  static void Unload();  // the next use reads the file again

  void SaveConfig();
  // The file exists but could not be read in this run (or was far too large): it is
  // kept as it is, nothing is saved to it, so no mission may pay into it.
  bool Blocked() const { return file_.WritesBlocked(); }
  // Whether the last save reached the disk, waiting for it; a failure stays in
  // WriteFailed() for the rest of the run (KitSaveFile::Confirm).
  bool Confirm() { return file_.Confirm(); }
  bool WriteFailed() const { return file_.WriteFailed(); }
  std::filesystem::path GetConfigFilePath() { return file_.GetConfigFilePath("Create file in "); }

  ConfigurationType parameters;

 private:
  SavegamesHandler() : file_(configFileName) {}
  void LoadConfig();

  KitSaveFile file_;
  static std::unique_ptr<SavegamesHandler> singleton_;
};

}  // namespace QVX::Questline
