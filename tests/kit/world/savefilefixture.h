/*
 * Gives save tests one temporary folder, named after the process and the running test, and hands
 * its path to DataPaths as the persistent folder. What the handlers load and save therefore lands
 * where PathOf, WriteRaw, ReadRaw and Lines look. The singletons, the data path and the write
 * fault are process-wide, so TearDown has to reset them or they would reach the next test.
 */
#pragma once
// A fresh persistent data folder per test, with both save singletons dropped, so each
// test reads its files from scratch.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "kit/world/missiondisksaver.h"
#include "kit/world/savegameshandler.h"
#include "platform/core/log.h"
#include "platform/files/datapaths.h"
#include "platform/files/files.h"

class SaveFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Debug::SetQuiet(true);
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "_" + info->name();
    // Parameterised tests have a slash in their names, which would split the folder name into
    // nested folders.
    for (char& c : name)
      if (c == '/') c = '_';
    dir_ = std::filesystem::temp_directory_path() / ("iq_kit_world_" + std::to_string(::getpid()) + "_" + name);
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    engine::DataPaths::SetPersistentDataPath(dir_);
    QVX::Questline::MissionDiskSaver::Unload();
    QVX::Questline::SavegamesHandler::Unload();
  }
  void TearDown() override {
    // A test that stops at a failed ASSERT never gets to its own reset of the fault.
    engine::Files::SetWriteFault({});
    QVX::Questline::MissionDiskSaver::Unload();
    QVX::Questline::SavegamesHandler::Unload();
    engine::DataPaths::SetPersistentDataPath({});
    std::filesystem::remove_all(dir_);
  }

  std::filesystem::path PathOf(const std::string& name) const { return dir_ / name; }
  void WriteRaw(const std::string& name, const std::string& bytes) const {
    std::ofstream out(PathOf(name), std::ios::binary | std::ios::trunc);
    out << bytes;
  }
  std::string ReadRaw(const std::string& name) const {
    std::ifstream in(PathOf(name), std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  std::vector<std::string> Lines(const std::string& name) const {
    auto r = engine::Files::ReadLines(PathOf(name));
    // A failed read gives no lines at all, so a caller that indexes the result relies on the file
    // being there.
    return r.Ok() ? r.Value() : std::vector<std::string>{};
  }
  int FilesInFolder() const {
    int n = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir_)) ++n;
    return n;
  }

  std::filesystem::path dir_;
  engine::LogCapture log_;
};
