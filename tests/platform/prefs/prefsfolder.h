#pragma once
// A fresh data folder per test, removed afterwards; the prefs facade goes back to an
// in-memory store when the test ends.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/core/log.h"
#include "platform/prefs/playerprefs.h"

namespace engine::testing {

class PrefsFolder : public ::testing::Test {
 protected:
  PrefsFolder() {
    Debug::SetQuiet(true);
    auto info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string("iq-prefs-") + std::to_string(::getpid()) + "-" + info->test_suite_name() + "-" +
                       info->name();
    for (char& c : name)
      if (c == '/') c = '_';
    dir_ = std::filesystem::temp_directory_path() / name;
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
  }
  ~PrefsFolder() override {
    PlayerPrefs::UseStore(nullptr);
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  std::filesystem::path File() const { return dir_ / "prefs.sqlite3"; }

  std::filesystem::path dir_;
  LogCapture log_;
};

}  // namespace engine::testing
