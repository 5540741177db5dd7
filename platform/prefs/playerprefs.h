#pragma once
// The preferences game code reads and writes. Values changed during a frame are
// committed at the end of that frame (the PrefsService); reads see them at once.
// Reading a key stored as another kind gives the default. With no store configured,
// an in-memory one serves.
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
  static void SetFloat(std::string_view key, float value);
  static float GetFloat(std::string_view key, float defaultValue = 0.0f);
  static void SetString(std::string_view key, std::string_view value);
  static std::string GetString(std::string_view key, std::string_view defaultValue = "");
  static bool HasKey(std::string_view key);
  static void DeleteKey(std::string_view key);
  static void DeleteAll();
  static void Save();  // commits now rather than at the end of the frame

  // Commits the current store, then serves from `store` (null: a fresh in-memory one).
  // Passing null is also how the runner closes the database cleanly at shutdown.
  static void UseStore(std::shared_ptr<PrefsStore> store);
  // Serves from prefs.sqlite3 in `folder` (created if needed); false, with an error
  // line, if no database can be kept there, and an in-memory store serves instead.
  static bool OpenDataFolder(const std::filesystem::path& folder);
  static std::shared_ptr<PrefsStore> Store();
};

}  // namespace engine
