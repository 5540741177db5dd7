#pragma once
// Saves that never hold up a frame. Once started, whole-file writes run on one thread
// in the order they were asked for, each replacing its file atomically, so a crash
// leaves a prefix of them done: what one file's write relies on in another file is on
// disk before it. A write asked for while the one before it in the queue is of the
// same file and has not begun replaces that one. Without the thread (tests, tools) a
// write is done before the call returns.
//
// Every file written or refused is kept in a ledger: the run has saved only when the
// last write of each file reached the disk. Failures are logged on the thread that
// calls Flush or Stop, and, out of lockstep, by the next Write.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class FileWriter {
 public:
  using Path = std::filesystem::path;

  static void Start();
  // Waits for every queued write, ends the thread; later writes are done at once.
  static void Stop();
  // Lockstep: failures wait for a Flush or Stop, whose places in a run do not depend on
  // the thread's pace, so a run's log repeats; off: the next Write logs them too.
  static void SetLockstep(bool on);

  // False when the write is known to have failed: only a write done at once can be.
  static bool Write(const Path& path, std::string text);
  static bool WriteLines(const Path& path, const std::vector<std::string>& lines);  // each ends with '\n'
  // A save the caller could not make (the file is protected, no folder): it counts as
  // not saved until a later write of the file reaches the disk.
  static void Refuse(const Path& path);

  // A write of the file is queued or running.
  static bool Queued(const Path& path);
  // Until no write of the file is queued or running.
  static void Wait(const Path& path);
  static void Flush();  // until the queue is empty

  // After a flush: every file of the ledger had its last write reach the disk.
  static bool AllSaved();
  // After a flush: the file's last write reached the disk (false when it failed, was
  // refused, or none was asked for). For a save that a later one must not go without.
  static bool Saved(const Path& path);
  // Files whose last write failed or was refused, by path.
  static std::vector<Path> Unsaved();
  // Writes of the file that reached the disk so far in this ledger (0: none), and the
  // text the last of them wrote: what the file holds now, whatever is still queued.
  static uint64_t SavedVersion(const Path& path);
  static std::string SavedText(const Path& path);
  static void ForgetLedger();  // a new run starts with none
};

}  // namespace engine
