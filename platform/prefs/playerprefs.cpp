/*
 * Serves typed preference reads and writes from one process-wide current store that can be swapped
 * at run time. Reads go straight to that store, while writes pass through ForWriting, which first
 * asks a running engine for the service that commits at the end of the frame. Opening a data
 * folder or closing commits the old store before another takes its place, and an in-memory store
 * stands in when no other is given.
 */
#include "platform/prefs/playerprefs.h"

#include <algorithm>
#include <limits>
#include <map>
#include <type_traits>

#include "platform/core/cleantext.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/files/files.h"
#include "platform/prefs/memoryprefsstore.h"
#include "platform/prefs/prefsservice.h"
#include "platform/prefs/sqliteprefsstore.h"
#include "platform/prefs/standinprefsstore.h"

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
  // With no engine running the write still reaches the store, but nothing here schedules a commit,
  // so it waits for Save, UseStore or Close.
  if (Engine* e = Engine::CurrentOrNull()) e->Service<PrefsService>();
  return *Current();
}

// An exact kind match wins. Only int reads try conversions, so a float read of a stored int gives
// the fallback, and an int read of a stored 4.5 does too, without a warning.
template <class T>
T Read(std::string_view key, T fallback) {
  std::optional<PrefValue> v = Current()->Get(key);
  if (!v) return fallback;
  if (T* t = std::get_if<T>(&*v)) return std::move(*t);
  if constexpr (std::is_same_v<T, int>) {
    // A count some build stored as a float (4.0) is still that count.
    if (const float* f = std::get_if<float>(&*v)) return WholeNumber(*f).value_or(fallback);
    if (const std::string* text = std::get_if<std::string>(&*v)) {
      if (std::optional<int> n = WholeNumber(*text)) return *n;
      // Once per key and text: games read their keys every frame.
      static auto* warned = new std::map<std::string, std::string, std::less<>>();
      auto it = warned->find(key);
      // A key warns again only when its text differs from the last one reported.
      if (it == warned->end() || it->second != *text) {
        (*warned)[std::string(key)] = *text;
        // The stored text may be anything a file or an older build left there.
        Debug::LogWarning("preference \"" + CleanText(key) + "\" holds the text \"" + CleanText(*text) +
                          "\", not a whole number; reading " + std::to_string(fallback) + " until a write replaces it");
      }
    }
  }
  return fallback;
}

}  // namespace

void PlayerPrefs::SetInt(std::string_view key, int value) { ForWriting().Set(key, value); }
void PlayerPrefs::SetFloat(std::string_view key, float value) { ForWriting().Set(key, value); }
void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
  ForWriting().Set(key, std::string(value));
}

int PlayerPrefs::GetInt(std::string_view key, int defaultValue) { return Read<int>(key, defaultValue); }

int PlayerPrefs::AddInt(std::string_view key, long long amount, int defaultValue) {
  // The sum is taken in long long so that it can pass the int range before clamping: 2147483647
  // plus 5 gives 2147483652, stored as 2147483647.
  const long long sum = static_cast<long long>(GetInt(key, defaultValue)) + amount;
  const int value = static_cast<int>(
      std::clamp<long long>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
  SetInt(key, value);
  return value;
}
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
  const std::filesystem::path file = folder / "prefs.sqlite3";
  std::shared_ptr<PrefsStore> store;
  SqlitePrefsStore::OpenError error;
  if (Files::CreateDirectory(folder)) store = SqlitePrefsStore::Open(file, &error);
  const bool opened = store != nullptr;
  if (!opened && error.transient) {
    auto read = SqlitePrefsStore::OpenReadOnly(file);
    Debug::LogWarning("the preference store " + EscapeText(file.string()) + " cannot be written now (" + error.reason +
                      "); it is kept as it is, this run plays on " +
                      (read ? "what it holds" : "defaults") + " and is not saved until it opens again");
    store = std::make_shared<StandInPrefsStore>(file, std::move(read));
  } else if (!opened) {
    Debug::LogError("preferences are kept in memory only for this run");
  }
  // Null here means a failure that was not transient, and UseStore turns it into an empty
  // in-memory store.
  UseStore(store);
  return opened;
}

bool PlayerPrefs::Close() {
  // The order matters: Sync covers only what is committed, so it is skipped when Commit fails. An
  // in-memory store commits successfully yet is not Persistent, so closing one answers false.
  const bool saved = Current()->Commit() && Current()->Sync() && Current()->Persistent();
  // Callers still holding the pointer from Store keep the old store alive past this point.
  Current() = std::make_shared<MemoryPrefsStore>();
  return saved;
}

}  // namespace engine
