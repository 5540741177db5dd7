/*
 * Checks which folder the data paths resolve to, first from the environment alone and then with
 * folders set by hand. EnvVar guards pin the environment for a test and put it back on scope exit.
 * The set folders are static state of DataPaths, shared by every test in the process, so the
 * override test ends by clearing them.
 */
#include "platform/files/datapaths.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace engine {
namespace {

// Sets or clears an environment variable for one test and restores it after.
class EnvVar {
 public:
  EnvVar(const char* name, const char* value) : name_(name) {
    // Copied into a string before the change below, since setenv and unsetenv may invalidate the
    // pointer getenv returned.
    if (const char* old = std::getenv(name)) old_ = old;
    if (value) ::setenv(name, value, 1);
    else ::unsetenv(name);
  }
  ~EnvVar() {
    if (old_) ::setenv(name_, old_->c_str(), 1);
    else ::unsetenv(name_);
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

// A null xdg unsets the variable. Unset, empty and relative values all fall back to .local/share
// under home; only an absolute one is used.
struct DefaultCase {
  const char* xdg;
  const char* home;
  const char* expected;
};

TEST(DataPaths, DefaultFollowsTheEnvironment) {
  const DefaultCase cases[] = {
      {"/xdg/data", "/home/p", "/xdg/data/ironquake"},
      {nullptr, "/home/p", "/home/p/.local/share/ironquake"},
      {"", "/home/p", "/home/p/.local/share/ironquake"},
      {"relative/data", "/home/p", "/home/p/.local/share/ironquake"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.expected);
    EnvVar xdg("XDG_DATA_HOME", c.xdg);
    EnvVar home("HOME", c.home);
    EXPECT_EQ(DataPaths::DefaultFolder(), std::filesystem::path(c.expected));
    EXPECT_EQ(DataPaths::DataPath(), std::filesystem::path(c.expected));
    EXPECT_EQ(DataPaths::PersistentDataPath(), std::filesystem::path(c.expected));
  }
}

TEST(DataPaths, SetFoldersOverrideTheDefaultUntilCleared) {
  EnvVar xdg("XDG_DATA_HOME", "/xdg");
  DataPaths::SetDataDir("/run/dir");
  EXPECT_EQ(DataPaths::DataPath(), std::filesystem::path("/run/dir"));
  EXPECT_EQ(DataPaths::PersistentDataPath(), std::filesystem::path("/run/dir"));

  DataPaths::SetPersistentDataPath("/save");
  EXPECT_EQ(DataPaths::DataPath(), std::filesystem::path("/run/dir"));
  EXPECT_EQ(DataPaths::PersistentDataPath(), std::filesystem::path("/save"));

  // Clearing the data dir drops the persistent path as well: /save is forgotten and both fall back
  // to /xdg/ironquake.
  DataPaths::SetDataDir({});
  EXPECT_EQ(DataPaths::DataPath(), std::filesystem::path("/xdg/ironquake"));
  EXPECT_EQ(DataPaths::PersistentDataPath(), std::filesystem::path("/xdg/ironquake"));
}

}  // namespace
}  // namespace engine
