// Each commit asks the store's second connection for a checkpoint, so what is
// committed reaches the database file itself while the store is still open, not only
// when it closes.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include "platform/prefs/sqliteprefsstore.h"
#include "prefsfolder.h"

namespace engine {
namespace {

// The database file's own bytes, the log beside it left out.
bool FileHolds(const std::filesystem::path& file, const std::string& text) {
  std::ifstream in(file, std::ios::binary);
  const std::string bytes(std::istreambuf_iterator<char>(in), {});
  return bytes.find(text) != std::string::npos;
}

// Polls until the file holds the text; false after a limit generous for a loaded machine.
bool EventuallyHolds(const std::filesystem::path& file, const std::string& text) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (!FileHolds(file, text)) {
    if (std::chrono::steady_clock::now() > until) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

using WalCheckpointTest = testing::PrefsFolder;

TEST_F(WalCheckpointTest, EveryCommitReachesTheDatabaseFileWhileTheStoreIsOpen) {
  auto store = SqlitePrefsStore::Open(File());
  ASSERT_TRUE(store);
  for (const std::string value : {"first-commit-7c1e", "second-commit-93ab"}) {
    SCOPED_TRACE(value);
    store->Set("key-" + value.substr(0, 5), value);
    ASSERT_TRUE(store->Commit());
    EXPECT_TRUE(EventuallyHolds(File(), value));
  }
}

}  // namespace
}  // namespace engine
