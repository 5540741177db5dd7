#pragma once
// A fresh application data folder for one test (a run of its own), so the kit's config
// and save files are read from scratch there and never from the user's folder.
#include <filesystem>

#include "kit/combat/configsaver.h"
#include "platform/files/datapaths.h"
#include "platform/files/files.h"
#include "tests/platform/files/tempfolder.h"

class ConfigFolder {
 public:
  ConfigFolder() {
    engine::DataPaths::SetDataDir(folder_.Path());
    QVX::Armory::ConfigSaver::Unload();
  }
  ~ConfigFolder() {
    engine::Files::SetWriteFault({});
    QVX::Armory::ConfigSaver::Unload();
    engine::DataPaths::SetDataDir({});
  }
  const std::filesystem::path& Dir() const { return folder_.Path(); }
  std::filesystem::path File() const {
    return Dir() / QVX::Armory::ConfigSaver::FOLDER / QVX::Armory::ConfigSaver::FILE_NAME;
  }

 private:
  engine::testing::TempFolder folder_;
};
