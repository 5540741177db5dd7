#include "app/prefscommand.h"

#include <filesystem>
#include <iostream>

#include "platform/core/cleantext.h"
#include "platform/prefs/sqliteprefsstore.h"

namespace app {
namespace {

// Reads the folder's store and changes nothing in it, whatever state it is in.
std::shared_ptr<engine::SqlitePrefsStore> OpenExisting(const std::string& dataDir) {
  std::filesystem::path file = std::filesystem::path(dataDir) / "prefs.sqlite3";
  if (!std::filesystem::exists(file)) {
    std::cerr << "no stored preferences in " << dataDir << "\n";
    return nullptr;
  }
  engine::SqlitePrefsStore::OpenError error;
  auto store = engine::SqlitePrefsStore::OpenReadOnly(file, &error);
  if (!store) std::cerr << "cannot read the stored preferences in " << file.string() << ": " << error.reason << "\n";
  return store;
}

}  // namespace

int PrefsList(const std::string& dataDir, std::ostream& out) {
  auto store = OpenExisting(dataDir);
  if (!store) return 1;
  for (const auto& e : store->All())
    out << engine::EscapeText(e.key) << " " << e.kind << " " << engine::EscapeText(e.value) << "\n";
  return 0;
}

int PrefsGet(const std::string& dataDir, const std::string& key, std::ostream& out) {
  auto store = OpenExisting(dataDir);
  if (!store) return 1;
  for (const auto& e : store->All()) {
    if (e.key != key) continue;
    out << engine::EscapeText(e.value) << "\n";
    return 0;
  }
  std::cerr << "no key " << engine::EscapeText(key) << "\n";
  return 1;
}

}  // namespace app
