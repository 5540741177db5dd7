/*
 * Carries out whole-file writes in order on one background thread and records the outcomes in a
 * ledger that callers query. Callers and thread share a single State under one mutex and one
 * condition variable, which is notified both when work arrives and when a job ends. The thread
 * gathers failure messages, and a caller logs them later. With no thread running, Write does the
 * job itself and updates the same ledger.
 */
#include "platform/files/filewriter.h"

#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

#include "platform/core/log.h"
#include "platform/files/files.h"

namespace engine {
namespace {

struct Job {
  FileWriter::Path path;
  std::string text;
};

// Everything below mutex is shared with the thread; the log only ever runs on callers.
struct State {
  std::mutex mutex;
  std::condition_variable changed;
  std::deque<Job> queue;
  // Without this a job being written would be in neither place, and Wait or Flush would return
  // before its write had ended.
  std::optional<FileWriter::Path> running;  // taken off the queue, not yet finished
  struct Entry {
    bool saved = false;    // its last write reached the disk
    uint64_t version = 0;  // writes of it that reached the disk
    std::string text;      // what the last of them wrote
  };
  std::map<FileWriter::Path, Entry> ledger;
  std::vector<std::string> failures;        // to log, at most kMaxFailures
  uint64_t failuresDropped = 0;             // past the cap, counted only
  bool lockstep = false;
  std::thread thread;
  bool stopping = false;
};

constexpr size_t kMaxFailures = 64;  // a full disk fails every save: keep the log short

State& S() {
  static auto* s = new State();  // never destroyed: a late save must find it
  return *s;
}

// The caller holds the mutex. A failure keeps the version and text of the last good write: two
// good writes and then a failed one leave saved false, version 2 and the second text. `text` is
// moved from only on success.
void Record(State& s, const FileWriter::Path& path, bool ok, std::string& text) {
  State::Entry& entry = s.ledger[path];
  entry.saved = ok;
  if (!ok) return;
  ++entry.version;
  entry.text = std::move(text);
}

// Takes the lock held and gives it back held, but lets go of it while logging, so whatever the
// caller read from the state before must be read again. Swapping the list out first keeps a line
// from being logged twice.
void LogFailures(std::unique_lock<std::mutex>& lock) {
  std::vector<std::string> failures;
  failures.swap(S().failures);
  const uint64_t dropped = std::exchange(S().failuresDropped, 0);
  lock.unlock();
  for (const std::string& line : failures) Debug::LogError(line);
  if (dropped > 0) Debug::LogError("files: " + std::to_string(dropped) + " more writes failed");
  lock.lock();
}

void Loop() {
  State& s = S();
  std::unique_lock lock(s.mutex);
  for (;;) {
    // Stopping does not cut the queue short: with three jobs left, the wait passes at once for
    // each, and the loop returns only after the third.
    s.changed.wait(lock, [&] { return s.stopping || !s.queue.empty(); });
    if (s.queue.empty()) return;  // stopping, and nothing is left
    Job job = std::move(s.queue.front());
    s.queue.pop_front();
    s.running = job.path;
    // The disk write runs unlocked so that callers can go on queueing meanwhile. The job has left
    // the queue, so a later Write cannot change its text.
    lock.unlock();
    std::string why;
    const bool ok = Files::TryWriteAllText(job.path, job.text, &why) == FileStatus::Ok;
    lock.lock();
    s.running.reset();
    Record(s, job.path, ok, job.text);
    if (!ok) {
      if (s.failures.size() < kMaxFailures) s.failures.push_back(std::move(why));
      else ++s.failuresDropped;
    }
    // Waiters with different conditions share this variable, so waking just one could wake the
    // wrong one. The ledger is already updated when they get the lock.
    s.changed.notify_all();
  }
}

bool Busy(const State& s, const FileWriter::Path& path) {
  if (s.running == path) return true;
  for (const Job& job : s.queue)
    if (job.path == path) return true;
  return false;
}

}  // namespace

void FileWriter::Start() {
  State& s = S();
  std::lock_guard lock(s.mutex);
  // A second Start does nothing; assigning over a joinable std::thread would end the process.
  if (s.thread.joinable()) return;
  s.stopping = false;
  s.thread = std::thread(Loop);
}

void FileWriter::SetLockstep(bool on) {
  State& s = S();
  std::lock_guard lock(s.mutex);
  s.lockstep = on;
}

void FileWriter::Stop() {
  State& s = S();
  std::unique_lock lock(s.mutex);
  if (s.thread.joinable()) {
    s.stopping = true;
    s.changed.notify_all();
    // The thread needs the mutex to finish its remaining jobs, so joining with it held would
    // deadlock.
    lock.unlock();
    s.thread.join();
    lock.lock();
    s.thread = std::thread();
    s.stopping = false;
  }
  LogFailures(lock);
}

bool FileWriter::Write(const Path& path, std::string text) {
  State& s = S();
  std::unique_lock lock(s.mutex);
  if (!s.lockstep) LogFailures(lock);
  if (!s.thread.joinable()) {
    lock.unlock();
    const bool ok = Files::WriteAllText(path, text) == FileStatus::Ok;  // logs its own failure
    lock.lock();
    Record(s, path, ok, text);
    return ok;
  }
  // Only the last job may be replaced. With A then B queued, a new A goes behind B; putting its
  // text into the first A would bring it to disk before B, which it may rely on.
  if (!s.queue.empty() && s.queue.back().path == path) {
    s.queue.back().text = std::move(text);  // the older content would be replaced at once anyway
    return true;
  }
  s.queue.push_back({path, std::move(text)});
  s.changed.notify_all();
  return true;
}

bool FileWriter::WriteLines(const Path& path, const std::vector<std::string>& lines) {
  return Write(path, Files::JoinLines(lines));
}

void FileWriter::Refuse(const Path& path) {
  State& s = S();
  std::lock_guard lock(s.mutex);
  // Makes the entry if there is none; version and text of earlier writes stay.
  s.ledger[path].saved = false;
}

bool FileWriter::Queued(const Path& path) {
  State& s = S();
  std::lock_guard lock(s.mutex);
  return Busy(s, path);
}

void FileWriter::Wait(const Path& path) {
  State& s = S();
  std::unique_lock lock(s.mutex);
  s.changed.wait(lock, [&] { return !Busy(s, path); });
}

void FileWriter::Flush() {
  State& s = S();
  std::unique_lock lock(s.mutex);
  // Both parts are needed: the queue is already empty while the last job is still being written.
  s.changed.wait(lock, [&] { return s.queue.empty() && !s.running; });
  LogFailures(lock);
}

bool FileWriter::AllSaved() { return Unsaved().empty(); }

bool FileWriter::Saved(const Path& path) {
  // A queued write is not in the ledger yet, so the flush comes first. It takes the mutex itself
  // and must run before the lock below.
  Flush();
  State& s = S();
  std::lock_guard lock(s.mutex);
  auto it = s.ledger.find(path);
  return it != s.ledger.end() && it->second.saved;
}

std::vector<FileWriter::Path> FileWriter::Unsaved() {
  Flush();
  State& s = S();
  std::lock_guard lock(s.mutex);
  std::vector<Path> unsaved;
  for (const auto& [path, entry] : s.ledger)
    if (!entry.saved) unsaved.push_back(path);
  return unsaved;
}

uint64_t FileWriter::SavedVersion(const Path& path) {
  State& s = S();
  std::lock_guard lock(s.mutex);
  auto it = s.ledger.find(path);
  // Does not flush, so writes still queued or running are not counted.
  return it == s.ledger.end() ? 0 : it->second.version;
}

std::string FileWriter::SavedText(const Path& path) {
  State& s = S();
  std::lock_guard lock(s.mutex);
  auto it = s.ledger.find(path);
  return it == s.ledger.end() ? std::string() : it->second.text;
}

void FileWriter::ForgetLedger() {
  // Otherwise a write still pending would add its entry to the cleared ledger.
  Flush();
  State& s = S();
  std::lock_guard lock(s.mutex);
  s.ledger.clear();
}

}  // namespace engine
