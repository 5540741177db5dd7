#pragma once
// Where preferences live. Reads see every change made so far; Commit makes the
// changes since the last commit durable in one step.
#include <optional>
#include <string_view>
#include <vector>

#include "platform/prefs/prefvalue.h"

namespace engine {

class PrefsStore {
 public:
  virtual ~PrefsStore() = default;
  virtual std::optional<PrefValue> Get(std::string_view key) const = 0;
  virtual bool Has(std::string_view key) const = 0;
  virtual void Set(std::string_view key, PrefValue value) = 0;
  virtual void Delete(std::string_view key) = 0;
  virtual void DeleteAll() = 0;
  // False if the changes could not be stored; they stay pending for the next try.
  virtual bool Commit() = 0;
  // Waits until everything committed is on the disk; false if it could not be.
  virtual bool Sync() { return true; }
  // Every key with its kind and value as text, sorted by key.
  virtual std::vector<PrefEntry> All() const = 0;
  // True if what is committed reaches a file that outlives the run.
  virtual bool Persistent() const { return false; }
};

}  // namespace engine
