#include "platform/files/folderlock.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace engine {
namespace {

TEST(FolderLock, ASecondHolderIsRefusedUntilTheFirstLetsGo) {
  const auto dir = std::filesystem::temp_directory_path() / ("iq-lock-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  std::string why;
  {
    auto first = FolderLock::Take(dir, why);
    ASSERT_TRUE(first);
    EXPECT_FALSE(FolderLock::Take(dir, why));
    EXPECT_EQ(why, "another run is playing on the data folder " + dir.string() +
                       "; wait for it to end or give this run another --data-dir");
  }
  EXPECT_TRUE(FolderLock::Take(dir, why));
  // No folder, no writer to keep out.
  EXPECT_TRUE(FolderLock::Take(dir / "missing", why));
  std::filesystem::remove_all(dir);
}

// What a run stored in its folder is lost when the folder, or its lock file, is no
// longer the one it locked.
TEST(FolderLock, TellsWhenTheLockedFolderIsNoLongerAtItsPath) {
  const auto dir = std::filesystem::temp_directory_path() / ("iq-lock-lost-" + std::to_string(::getpid()));
  const auto lockFile = dir / "ironquake.lock";
  const struct {
    const char* name;
    void (*change)(const std::filesystem::path& dir);
    const char* lost;  // the end of the reason; "" while the lock is in place
  } cases[] = {
      {"nothing changes", [](const std::filesystem::path&) {}, ""},
      {"the folder is deleted", [](const std::filesystem::path& d) { std::filesystem::remove_all(d); }, " is gone"},
      {"the lock file is replaced",
       [](const std::filesystem::path& d) {
         std::filesystem::remove(d / "ironquake.lock");
         std::ofstream(d / "ironquake.lock") << "";
       },
       " is not the one this run locked"},
      // The held file keeps its one link: only its identity tells it from the new one.
      {"the lock file is moved aside and another put in its place",
       [](const std::filesystem::path& d) {
         std::filesystem::rename(d / "ironquake.lock", d / "ironquake.lock.old");
         std::ofstream(d / "ironquake.lock") << "";
       },
       " is not the one this run locked"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    std::string why;
    auto lock = FolderLock::Take(dir, why);
    ASSERT_TRUE(lock);
    c.change(dir);
    EXPECT_EQ(lock->Lost(), *c.lost ? "its lock file " + lockFile.string() + c.lost : "");
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace engine
