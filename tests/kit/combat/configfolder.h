#pragma once
// A fresh application data folder for one test (a run of its own), so the kit's config
// file is read from scratch there and never from the user's folder.
#include <unistd.h>

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "kit/combat/configsaver.h"
#include "platform/files/datapaths.h"
#include "platform/files/files.h"

class ConfigFolder {
 public:
  ConfigFolder() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = info ? std::string(info->test_suite_name()) + "_" + info->name() : "none";
    for (char& c : name)
      if (c == '/') c = '_';
    dir_ = std::filesystem::temp_directory_path() / ("iq_kit_config_" + std::to_string(::getpid()) + "_" + name);
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    engine::DataPaths::SetDataPath(dir_);
    QVX::Armory::ConfigSaver::Unload();
  }
  ~ConfigFolder() {
    engine::Files::SetWriteFault({});
    QVX::Armory::ConfigSaver::Unload();
    engine::DataPaths::SetDataPath({});
    std::error_code ec;
    std::filesystem::permissions(dir_, std::filesystem::perms::owner_all, ec);
    std::filesystem::remove_all(dir_, ec);
  }
  const std::filesystem::path& Dir() const { return dir_; }
  std::filesystem::path File() const {
    return dir_ / QVX::Armory::ConfigSaver::FOLDER / QVX::Armory::ConfigSaver::FILE_NAME;
  }

 private:
  std::filesystem::path dir_;
};
