#include "app/prefscommand.h"

#include <filesystem>
#include <iostream>

#include "platform/core/cleantext.h"
#include "platform/prefs/sqliteprefsstore.h"

namespace app {
namespace {

// Reads the folder's store and changes nothing in it, whatever state it is in. Every
// failure of the file system is an answer with its reason, never an abort: the folder
// may be a link to itself, shut to this user or a name too long for the system.
std::shared_ptr<engine::SqlitePrefsStore> OpenExisting(const std::string& dataDir) {
  const std::filesystem::path file = std::filesystem::path(dataDir) / engine::SqlitePrefsStore::kFileName;
  std::error_code ec;
  const std::filesystem::file_status entry = std::filesystem::symlink_status(file, ec);
  if (entry.type() == std::filesystem::file_type::not_found) {
    std::cerr << "no stored preferences in " << engine::EscapeText(dataDir) << "\n";
    return nullptr;
  }
  engine::SqlitePrefsStore::OpenError error;
  auto store = ec ? nullptr : engine::SqlitePrefsStore::OpenReadOnly(file, &error);
  if (!store)
    std::cerr << "cannot read the stored preferences in " << engine::EscapeText(file.string()) << ": "
              << (ec ? ec.message() : error.reason) << "\n";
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
