/*
 * Checks when changes reach the file: the facade shows a change at once, while the file gets it
 * when the engine finishes a step or when Save is called. The fixture opens the store, owns an
 * engine and adds a component whose callbacks run test code inside a frame. To see the committed
 * state, the tests open a second store on the same file and compare it with what the facade
 * answers. The later tests make a commit fail and end a child process in mid-frame.
 */
#include "platform/prefs/prefsservice.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

#include "platform/core/core.h"
#include "platform/prefs/sqliteprefsstore.h"
#include "prefsfolder.h"

namespace engine {
namespace {

// What another process would read from the file right now.
std::optional<PrefValue> OnDisk(const std::filesystem::path& file, std::string_view key) {
  // A separate store has its own connection and so sees committed data, not the facade's pending
  // changes. An empty result means either that the file did not open or that the key is absent.
  auto reader = SqlitePrefsStore::Open(file);
  if (!reader) return std::nullopt;
  return reader->Get(key);
}

// Runs game code in the middle of a frame.
class Probe : public Component {
 public:
  // Either callback may stay empty; the component then does nothing in that phase.
  std::function<void()> update;
  std::function<void()> lateUpdate;
  void Update() override {
    if (update) update();
  }
  void LateUpdate() override {
    if (lateUpdate) lateUpdate();
  }
};

// The base class has made dir_ before the constructor body runs, and engine_ is built before the
// probe object is created. On the way out engine_ goes first, and then the base class resets the
// facade and removes the folder.
class PrefsFrames : public testing::PrefsFolder {
 protected:
  PrefsFrames() {
    // ASSERT_TRUE returns from the function and cannot be used in a constructor, so a failed open
    // is recorded and the test still runs.
    EXPECT_TRUE(PlayerPrefs::OpenDataFolder(dir_));
    probe_ = GameObject::Create("probe")->AddComponent<Probe>();
  }
  Engine engine_;
  Probe* probe_ = nullptr;
};

TEST_F(PrefsFrames, ChangesOfAFrameAreCommittedAtItsEnd) {
  std::optional<PrefValue> seenOnDiskMidFrame;
  // Starts at a value the test never writes, so the later check for 10 also proves that lateUpdate
  // ran.
  int readMidFrame = -1;
  probe_->update = [] { PlayerPrefs::SetInt("score", 10); };
  probe_->lateUpdate = [&] {
    readMidFrame = PlayerPrefs::GetInt("score");
    seenOnDiskMidFrame = OnDisk(File(), "score");
  };
  engine_.Step(0.02f);

  EXPECT_EQ(readMidFrame, 10);
  EXPECT_FALSE(seenOnDiskMidFrame.has_value());
  EXPECT_EQ(OnDisk(File(), "score"), PrefValue(10));
}

TEST_F(PrefsFrames, ChangesBetweenFramesAreCommittedByTheNextFrame) {
  PlayerPrefs::SetString("name", "ada");
  PlayerPrefs::DeleteKey("missing");
  EXPECT_FALSE(OnDisk(File(), "name").has_value());
  engine_.Step(0.02f);
  EXPECT_EQ(OnDisk(File(), "name"), PrefValue(std::string("ada")));
}

TEST_F(PrefsFrames, DeletesAreCommittedToo) {
  PlayerPrefs::SetInt("a", 1);
  PlayerPrefs::SetInt("b", 2);
  // Without this step the delete of "a" would cancel a pending write and would not show that a
  // committed row is removed.
  engine_.Step(0.02f);
  PlayerPrefs::DeleteKey("a");
  engine_.Step(0.02f);
  EXPECT_FALSE(OnDisk(File(), "a").has_value());
  EXPECT_EQ(OnDisk(File(), "b"), PrefValue(2));
  PlayerPrefs::DeleteAll();
  engine_.Step(0.02f);
  EXPECT_FALSE(OnDisk(File(), "b").has_value());
}

TEST_F(PrefsFrames, ValuesSurviveReopen) {
  PlayerPrefs::SetInt("level", 4);
  PlayerPrefs::SetFloat("volume", 0.75f);
  PlayerPrefs::SetString("name", "ada");
  engine_.Step(0.02f);
  PlayerPrefs::UseStore(nullptr);
  // The key is gone from the facade here, so the values read after the reopen must come from the
  // file.
  EXPECT_FALSE(PlayerPrefs::HasKey("level"));

  ASSERT_TRUE(PlayerPrefs::OpenDataFolder(dir_));
  EXPECT_EQ(PlayerPrefs::GetInt("level"), 4);
  EXPECT_EQ(PlayerPrefs::GetFloat("volume"), 0.75f);
  EXPECT_EQ(PlayerPrefs::GetString("name"), "ada");
}

// A failing commit (here a trigger that rejects writes) keeps the frame's changes and
// stores them once writing works again.
TEST_F(PrefsFrames, FailedCommitKeepsChangesForTheNextFrame) {
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(File().c_str(), &other), SQLITE_OK);
  // A trigger is part of the database's schema, so it also stops inserts from the store's own
  // connection. Its RAISE text comes back as the error and appears in the expected log line.
  const char* block = "CREATE TRIGGER block BEFORE INSERT ON prefs BEGIN SELECT RAISE(ABORT, 'blocked'); END";
  ASSERT_EQ(sqlite3_exec(other, block, nullptr, nullptr, nullptr), SQLITE_OK);

  PlayerPrefs::SetInt("a", 1);
  engine_.Step(0.02f);
  engine_.Step(0.02f);
  // Two frames pass with the trigger in place, but the warning is expected once, so a lasting
  // failure does not fill the log.
  EXPECT_EQ(log_.Count("could not save preferences to " + File().string() + ": blocked (will retry)"), 1);
  EXPECT_FALSE(OnDisk(File(), "a").has_value());
  EXPECT_EQ(PlayerPrefs::GetInt("a"), 1);

  ASSERT_EQ(sqlite3_exec(other, "DROP TRIGGER block", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(other);
  engine_.Step(0.02f);
  EXPECT_EQ(OnDisk(File(), "a"), PrefValue(1));
}

// A real crash: a child process commits one frame, changes more and dies without
// committing or closing anything.
TEST_F(PrefsFrames, CrashLosesOnlyTheUncommittedFrame) {
  // An SQLite connection must not be carried across a fork, so the parent lets its store go first
  // and the child opens its own.
  PlayerPrefs::UseStore(nullptr);
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    Engine engine;
    if (!PlayerPrefs::OpenDataFolder(dir_)) _exit(2);
    PlayerPrefs::SetInt("coins", 100);
    PlayerPrefs::SetString("name", "first");
    engine.Step(0.02f);
    PlayerPrefs::SetInt("coins", 999);
    PlayerPrefs::SetInt("gems", 5);
    PlayerPrefs::DeleteKey("name");
    PlayerPrefs::Save();  // a commit that happens...
    PlayerPrefs::SetInt("coins", 1);
    PlayerPrefs::SetInt("lost", 1);  // ...and a frame that never ends
    // _exit runs no destructors or exit handlers, so no store is closed and nothing pending is
    // written on the way out.
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  ASSERT_EQ(WEXITSTATUS(status), 0);

  ASSERT_TRUE(PlayerPrefs::OpenDataFolder(dir_));
  // Save had committed coins 999, gems 5 and the delete of "name". The later coins 1 and "lost"
  // were pending when the process ended, so neither appears.
  const std::vector<PrefEntry> expected = {{"coins", "int", "999"}, {"gems", "int", "5"}};
  EXPECT_EQ(PlayerPrefs::Store()->All(), expected);
}

}  // namespace
}  // namespace engine
