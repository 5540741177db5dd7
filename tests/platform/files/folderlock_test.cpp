#include "platform/files/folderlock.h"

#include <gtest/gtest.h>
#include <unistd.h>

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

}  // namespace
}  // namespace engine
