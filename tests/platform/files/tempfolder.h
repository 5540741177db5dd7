/*
 * Names a folder under the system's temporary directory after the process id and the running test,
 * so separate processes don't share one; it must be built while a test runs, as current_test_info
 * is null otherwise.
 */
#pragma once
// A fresh folder per test, removed afterwards.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace engine::testing {

class TempFolder {
 public:
  TempFolder() {
    auto info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string("iq-files-") + std::to_string(::getpid()) + "-" + info->test_suite_name() + "-" +
                       info->name();
    // Parameterized suites and tests have slashes in their names, which would make nested folders.
    for (char& c : name)
      if (c == '/') c = '_';
    path_ = std::filesystem::temp_directory_path() / name;
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~TempFolder() {
    std::error_code ec;
    // The error_code form keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(path_, ec);
  }
  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace engine::testing
