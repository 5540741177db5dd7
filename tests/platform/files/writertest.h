#pragma once
// What the file writer's tests share: a folder of their own, the log kept, and the
// writer as a new run finds it (stopped, paced, no fault, an empty ledger).
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "platform/core/log.h"
#include "platform/files/filewriter.h"
#include "platform/files/files.h"
#include "tempfolder.h"

namespace engine::testing {

class WriterTest : public ::testing::Test {
 protected:
  WriterTest() {
    Debug::SetQuiet(true);
    FileWriter::ForgetLedger();
  }
  ~WriterTest() override {
    FileWriter::Stop();
    Files::SetWriteFault({});
    FileWriter::SetLockstep(false);
    FileWriter::ForgetLedger();
  }
  std::filesystem::path A() const { return dir_.Path() / "a.txt"; }
  std::filesystem::path B() const { return dir_.Path() / "b.txt"; }

  // From now on every write fails at its rename.
  static void FailRenames() {
    Files::SetWriteFault([](Files::WriteStep s) { return s == Files::WriteStep::Rename; });
  }
  // A fresh log, the writer started in lockstep or paced, and a write of A that fails
  // at its rename.
  void FailAWriteOfA(bool lockstep) {
    log_.Clear();
    FileWriter::SetLockstep(lockstep);
    FileWriter::Start();
    FailRenames();
    FileWriter::Write(A(), "x");
  }
  // The line a write of `p` that failed at its rename leaves.
  static std::string RenameFailed(const std::filesystem::path& p) {
    return "could not write " + p.string() + ": rename failed";
  }
  // Until the writer's thread has taken the write of `p` off its queue; false after a
  // generous limit, so a writer that never takes it fails the test instead of holding it.
  static bool Taken(const std::filesystem::path& p) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (FileWriter::Queued(p)) {
      if (std::chrono::steady_clock::now() > until) return false;
      std::this_thread::yield();
    }
    return true;
  }

  TempFolder dir_;
  LogCapture log_;
};

}  // namespace engine::testing
