#include "platform/prefs/playerprefs.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/files/files.h"
#include "platform/prefs/memoryprefsstore.h"
#include "platform/prefs/prefsservice.h"
#include "platform/prefs/sqliteprefsstore.h"

namespace engine {
namespace {

// Never destroyed: a store closing during static destruction could outlive the logger.
// The runner closes it with UseStore(nullptr).
std::shared_ptr<PrefsStore>& Current() {
  static auto* store = new std::shared_ptr<PrefsStore>(std::make_shared<MemoryPrefsStore>());
  return *store;
}

// A change needs an end-of-frame commit, so the service joins the running engine.
PrefsStore& ForWriting() {
  if (Engine* e = Engine::CurrentOrNull()) e->Service<PrefsService>();
  return *Current();
}

template <class T>
T Read(std::string_view key, T fallback) {
  std::optional<PrefValue> v = Current()->Get(key);
  if (!v) return fallback;
  if (T* t = std::get_if<T>(&*v)) return std::move(*t);
  return fallback;
}

}  // namespace

void PlayerPrefs::SetInt(std::string_view key, int value) { ForWriting().Set(key, value); }
void PlayerPrefs::SetFloat(std::string_view key, float value) { ForWriting().Set(key, value); }
void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
  ForWriting().Set(key, std::string(value));
}

int PlayerPrefs::GetInt(std::string_view key, int defaultValue) { return Read<int>(key, defaultValue); }
float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) { return Read<float>(key, defaultValue); }
std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
  return Read<std::string>(key, std::string(defaultValue));
}

bool PlayerPrefs::HasKey(std::string_view key) { return Current()->Has(key); }
void PlayerPrefs::DeleteKey(std::string_view key) { ForWriting().Delete(key); }
void PlayerPrefs::DeleteAll() { ForWriting().DeleteAll(); }
void PlayerPrefs::Save() { Current()->Commit(); }

std::shared_ptr<PrefsStore> PlayerPrefs::Store() { return Current(); }

void PlayerPrefs::UseStore(std::shared_ptr<PrefsStore> store) {
  Current()->Commit();
  Current() = store ? std::move(store) : std::make_shared<MemoryPrefsStore>();
}

bool PlayerPrefs::OpenDataFolder(const std::filesystem::path& folder) {
  // Pending changes first, so a store reopening the same file reads them.
  Save();
  std::shared_ptr<PrefsStore> store;
  if (Files::CreateDirectory(folder)) store = SqlitePrefsStore::Open(folder / "prefs.sqlite3");
  if (!store) Debug::LogError("preferences are kept in memory only for this run");
  UseStore(store);
  return store != nullptr;
}

}  // namespace engine
