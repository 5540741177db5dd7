#pragma once
// Runs of the program on one data folder: what an earlier run stored, a later one reads.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "tests/gamesupport/gamefixture.h"

namespace gametest {

class DataFolderFixture : public ::testing::Test {
 protected:
  explicit DataFolderFixture(const std::string& name = "iq-data") {
    dir_ = std::filesystem::temp_directory_path() / (name + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir_);
  }
  ~DataFolderFixture() override {
    engine::PlayerPrefs::UseStore(nullptr);
    std::filesystem::remove_all(dir_);
  }
  // One run: a fresh engine and game state over the folder's store, `body(engine)`, then
  // the clean close at the end of a run.
  template <class F>
  void Run(F&& body) {
    GameFixture::ResetGameState();
    engine::Debug::SetQuiet(true);
    engine::Engine engine;
    ASSERT_TRUE(engine::PlayerPrefs::OpenDataFolder(dir_));
    body(engine);
    engine::PlayerPrefs::UseStore(nullptr);
  }
  std::filesystem::path dir_;
};

}  // namespace gametest
