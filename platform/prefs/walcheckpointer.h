#pragma once
// Keeps the preference store's syncs off the frame. The store's own connection commits
// into the write-ahead log without waiting for the disk; this one, on its own thread,
// checkpoints after each commit, which syncs the log and then moves its pages into the
// database. A process that is killed loses no commit either way: the log is in the
// system's hands the moment a commit returns.
#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <thread>

struct sqlite3;

namespace engine {

class WalCheckpointer {
 public:
  // Null when no second connection can be opened, or SQLite was built without threads.
  // `file` is the name the store's own connection opened; a link there is not followed.
  static std::unique_ptr<WalCheckpointer> Start(const std::filesystem::path& file);
  ~WalCheckpointer();  // ends the thread after the checkpoint it is in
  WalCheckpointer(const WalCheckpointer&) = delete;
  WalCheckpointer& operator=(const WalCheckpointer&) = delete;

  // A commit was made: checkpoint soon. Never waits.
  void Nudge();

 private:
  explicit WalCheckpointer(sqlite3* db);
  void Loop();

  sqlite3* db_;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool pending_ = false;
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace engine
