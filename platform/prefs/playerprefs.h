#pragma once
// The preferences game code reads and writes. Values changed during a frame are
// committed at the end of that frame (the PrefsService); reads see them at once.
// Reading a key stored as another kind gives the default, except that an int read
// from a text that is exactly a whole number gives that number. With no store
// configured, an in-memory one serves.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "platform/prefs/prefsstore.h"

namespace engine {

class PlayerPrefs {
 public:
  static void SetInt(std::string_view key, int value);
  static int GetInt(std::string_view key, int defaultValue = 0);
  // Adds to a stored count or stock, stopping at the int range's ends instead of
  // wrapping; answers the value stored.
  static int AddInt(std::string_view key, long long amount, int defaultValue = 0);
  static void SetFloat(std::string_view key, float value);
  static float GetFloat(std::string_view key, float defaultValue = 0.0f);
  static void SetString(std::string_view key, std::string_view value);
  static std::string GetString(std::string_view key, std::string_view defaultValue = "");
  static bool HasKey(std::string_view key);
  static void DeleteKey(std::string_view key);
  static void DeleteAll();
  static void Save();  // commits now rather than at the end of the frame

  // Commits the current store, then serves from `store` (null: a fresh in-memory one).
  // Passing null closes the database cleanly (as Close does).
  static void UseStore(std::shared_ptr<PrefsStore> store);
  // Serves from prefs.sqlite3 in `folder` (created if needed); false, with a warning or
  // an error line, if no database can be kept there now: then what could be read of
  // the file serves from memory, the file is left as it is, and opening it is retried
  // on later commits.
  static bool OpenDataFolder(const std::filesystem::path& folder);
  // Commits, then serves from a fresh in-memory store; true if everything the store
  // held reached a file that outlives the run.
  static bool Close();
  static std::shared_ptr<PrefsStore> Store();
};

}  // namespace engine
