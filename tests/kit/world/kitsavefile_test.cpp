// What both kit save files share: the byte-order mark, the size bound, the copy kept
// of a garbled file, the temporaries of a cut-short save and the old place.
#include "kit/world/kitsavefile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <future>
#include <thread>

#include "platform/files/filewriter.h"
#include "savefilefixture.h"
#include "tests/platform/files/oddentries.h"

using QVX::Questline::MissionDiskSaver;
using QVX::Questline::SavegamesHandler;

namespace {

constexpr const char* kSave = "____SaveGames.dat";
constexpr const char* kMissions = "_Missions.dat";
const std::string kBom = "\xEF\xBB\xBF";

// The value each file's first line gives once loaded.
int Money() { return SavegamesHandler::LoadIfNotExists().parameters.playerMoney; }
int FirstMissionFlag() { return MissionDiskSaver::LoadIfNotExists().listOfMissionsToBeDone[0]; }

struct Kind {
  const char* file;
  std::string firstLine;  // sets the first value to 0 or 1234
  std::function<int()> load;
  int expected;
};
const Kind kKinds[] = {
    {kSave, "1234", Money, 1234},
    {kMissions, "Mission_1 = 0", FirstMissionFlag, 0},
};

}  // namespace

class KitSaveFileTest : public SaveFileTest {
 protected:
  void Reset() {
    MissionDiskSaver::Unload();
    SavegamesHandler::Unload();
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    log_.Clear();
  }
  std::filesystem::path OldPlace(const char* file) const { return std::filesystem::path(dir_.string() + file); }
};

TEST_F(KitSaveFileTest, ALeadingByteOrderMarkIsSkipped) {
  for (const auto& k : kKinds) {
    SCOPED_TRACE(k.file);
    Reset();
    WriteRaw(k.file, kBom + k.firstLine + "\n");
    EXPECT_EQ(k.load(), k.expected);
    EXPECT_EQ(Lines(k.file)[0], k.firstLine);
    EXPECT_EQ(FilesInFolder(), 1) << "a marked file is no garbage";
  }
}

TEST_F(KitSaveFileTest, AFileFarBeyondItsFormatIsRefusedAndKept) {
  const std::string huge(QVX::Questline::KitSaveFile::kMaxBytes + 1, '7');
  for (const auto& k : kKinds) {
    SCOPED_TRACE(k.file);
    Reset();
    WriteRaw(k.file, huge);
    k.load();
    EXPECT_TRUE(log_.ContainsPart("bytes, far more than a save file holds; it is left as it is"));
    MissionDiskSaver::LoadIfNotExists().SaveConfig();
    SavegamesHandler::LoadIfNotExists().SaveConfig();
    EXPECT_EQ(ReadRaw(k.file), huge);
  }
  // At the bound the file is read.
  Reset();
  std::string atBound = "1234\n";
  atBound.resize(QVX::Questline::KitSaveFile::kMaxBytes, '\n');
  WriteRaw(kSave, atBound);
  EXPECT_EQ(Money(), 1234);
}

TEST_F(KitSaveFileTest, AGarbledFileIsCopiedAsideBeforeTheRewrite) {
  const std::pair<const char*, std::string> garbled[] = {
      {kSave, "lots\n0\n"},
      {kSave, std::string(60, '\n') + "extra\n"},
      {kMissions, "Mission_1 = 0\njunk\n"},
      {kMissions, "Mission_1 = x\n"},
  };
  for (const auto& [file, bytes] : garbled) {
    SCOPED_TRACE(file + std::string(" ") + bytes.substr(0, 12));
    Reset();
    WriteRaw(file, bytes);
    MissionDiskSaver::LoadIfNotExists();
    SavegamesHandler::LoadIfNotExists();
    EXPECT_EQ(ReadRaw(std::string(file) + ".corrupt-1"), bytes);
    EXPECT_TRUE(log_.ContainsPart("before rewriting it"));
    // The rewrite is clean: the next load copies nothing.
    MissionDiskSaver::Unload();
    SavegamesHandler::Unload();
    MissionDiskSaver::LoadIfNotExists();
    SavegamesHandler::LoadIfNotExists();
    EXPECT_FALSE(std::filesystem::exists(PathOf(std::string(file) + ".corrupt-2")));
  }
}

TEST_F(KitSaveFileTest, TemporariesOfACutShortSaveAreRemovedAtStart) {
  for (const auto& k : kKinds) {
    SCOPED_TRACE(k.file);
    Reset();
    WriteRaw(k.file, k.firstLine + "\n");
    const std::string left = std::string(".") + k.file + ".tmp-4242-0";
    WriteRaw(left, "half a save");
    WriteRaw("other.tmp-1", "not ours");
    EXPECT_EQ(k.load(), k.expected);
    EXPECT_FALSE(std::filesystem::exists(PathOf(left)));
    EXPECT_TRUE(std::filesystem::exists(PathOf("other.tmp-1")));
  }
}

TEST_F(KitSaveFileTest, AFileAtTheOldPlaceIsReadOnceAndSavedToTheNewOne) {
  for (const auto& k : kKinds) {
    SCOPED_TRACE(k.file);
    Reset();
    const auto old = OldPlace(k.file);
    std::ofstream(old, std::ios::binary) << k.firstLine << "\n";
    EXPECT_EQ(k.load(), k.expected);
    EXPECT_EQ(Lines(k.file)[0], k.firstLine);
    EXPECT_TRUE(log_.ContainsPart("from where older builds kept it"));
    // Once the new place holds a file, the old one is neither read nor touched.
    std::ofstream(old, std::ios::binary | std::ios::trunc) << "Mission_1 = 1\n999\n";
    MissionDiskSaver::Unload();
    SavegamesHandler::Unload();
    EXPECT_EQ(k.load(), k.expected);
    EXPECT_EQ(ReadRaw("../" + old.filename().string()), "Mission_1 = 1\n999\n");
    std::filesystem::remove(old);
  }
}

// The old place lies outside the data folder, where any user may put a file: only a
// regular file of the user running the game is adopted; anything else there is passed
// over, with a line saying so, and left as it is.
TEST_F(KitSaveFileTest, AtTheOldPlaceOnlyTheUsersOwnRegularFileIsAdopted) {
  const engine::testing::Outside outside(dir_.string() + "-outside");
  const struct {
    const char* name;
    bool adopted;
    bool needsRoot;  // to give a file to another user
    std::function<void(const std::filesystem::path& old, const std::string& text)> make;
  } cases[] = {
      {"the user's own file", true, false,
       [](const auto& old, const auto& text) { std::ofstream(old, std::ios::binary) << text; }},
      {"another user's file", false, true,
       [](const auto& old, const auto& text) {
         std::ofstream(old, std::ios::binary) << text;
         ASSERT_EQ(::chown(old.c_str(), 4242, 4242), 0);
       }},
      {"a link to the user's own file", false, false,
       [&](const auto& old, const auto& text) {
         std::ofstream(outside.Missing(), std::ios::binary) << text;
         std::filesystem::create_symlink(outside.Missing(), old);
       }},
      {"a FIFO", false, false, [](const auto& old, const auto&) { ASSERT_EQ(::mkfifo(old.c_str(), 0644), 0); }},
  };
  const int defaults[] = {0, 1};  // the money, mission 1's flag
  for (const auto& c : cases) {
    if (c.needsRoot && ::geteuid() != 0) {
      std::printf("[ SKIPPED ROW ] %s: only root can give a file to another user\n", c.name);
      continue;
    }
    for (size_t kind = 0; kind < std::size(kKinds); ++kind) {
      const Kind& k = kKinds[kind];
      SCOPED_TRACE(std::string(k.file) + ": " + c.name);
      Reset();
      const auto old = OldPlace(k.file);
      std::filesystem::remove(old);
      std::filesystem::remove(outside.Missing());
      c.make(old, k.firstLine + "\n");
      {
        engine::testing::FifoWatchdog watchdog(old);
        EXPECT_EQ(k.load(), c.adopted ? k.expected : defaults[kind]);
        EXPECT_FALSE(watchdog.Done()) << "the load waited on the FIFO";
      }
      EXPECT_EQ(log_.ContainsPart("passing over " + old.string()), !c.adopted);
      EXPECT_EQ(log_.ContainsPart("from where older builds kept it"), c.adopted);
      std::error_code ec;
      const auto type = std::filesystem::symlink_status(old, ec).type();
      EXPECT_NE(type, std::filesystem::file_type::not_found) << "the old place was cleared";
      if (type == std::filesystem::file_type::regular) {
        EXPECT_EQ(ReadRaw("../" + old.filename().string()), k.firstLine + "\n");
      }
      std::filesystem::remove(old);
      std::filesystem::remove(outside.Missing());
    }
  }
}

// Each kind of damage to each file: whether the file is left as it is and whether the
// run may still say it saved.
TEST_F(KitSaveFileTest, TheLedgerSaysWhetherEachFileReachedTheDisk) {
  struct Damage {
    const char* name;
    std::function<void(const std::filesystem::path&)> make;
    std::function<void()> fault;  // for the file's saves
    bool saved;
  };
  const Damage damages[] = {
      {"none", [](const std::filesystem::path&) {}, nullptr, true},
      {"a byte-order mark", [](const std::filesystem::path& p) { std::ofstream(p) << kBom << "0\n"; }, nullptr, true},
      {"a folder in its place", [](const std::filesystem::path& p) { std::filesystem::create_directories(p / "x"); },
       nullptr, false},
      {"far too large",
       [](const std::filesystem::path& p) {
         std::ofstream(p) << "0\n";
         std::filesystem::resize_file(p, QVX::Questline::KitSaveFile::kMaxBytes + 1);
       },
       nullptr, false},
      {"writes that fail, as in a read-only folder", [](const std::filesystem::path&) {},
       [] { engine::Files::SetWriteFault([](engine::Files::WriteStep s) { return s == engine::Files::WriteStep::Open; }); },
       false},
  };
  for (const Kind& kind : kKinds) {
    for (const Damage& d : damages) {
      SCOPED_TRACE(std::string(kind.file) + ", " + d.name);
      Reset();
      engine::FileWriter::ForgetLedger();
      d.make(PathOf(kind.file));
      const auto before = std::filesystem::exists(PathOf(kind.file)) ? std::filesystem::last_write_time(PathOf(kind.file))
                                                                      : std::filesystem::file_time_type{};
      if (d.fault) d.fault();
      kind.load();
      engine::Files::SetWriteFault({});
      EXPECT_EQ(engine::FileWriter::AllSaved(), d.saved);
      if (!d.saved && std::filesystem::exists(PathOf(kind.file))) {
        EXPECT_EQ(std::filesystem::last_write_time(PathOf(kind.file)), before) << "a file that was not saved changed";
      }
    }
  }
  engine::FileWriter::ForgetLedger();
}

TEST_F(KitSaveFileTest, AReadWhileASaveIsOnItsWayLeavesTheSavesTemporaryAlone) {
  WriteRaw(kSave, "1234\n");
  ASSERT_EQ(Money(), 1234);
  // The writer stops with the new save's temporary written, just before it takes the
  // file's place, until the read below has begun.
  std::promise<void> reached, gate;
  std::shared_future<void> released = gate.get_future().share();
  bool first = true;
  engine::Files::SetWriteFault([&](engine::Files::WriteStep step) {
    if (step != engine::Files::WriteStep::Rename || !first) return false;
    first = false;
    reached.set_value();
    released.wait();
    return false;
  });
  engine::FileWriter::ForgetLedger();
  engine::FileWriter::Start();
  SavegamesHandler::LoadIfNotExists().parameters.playerMoney = 99;
  SavegamesHandler::LoadIfNotExists().SaveConfig();
  reached.get_future().wait();
  std::thread releaser([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    gate.set_value();
  });
  SavegamesHandler::Unload();
  const int money = Money();
  releaser.join();
  engine::FileWriter::Stop();
  EXPECT_EQ(money, 99);
  EXPECT_EQ(Lines(kSave)[0], "99");
  EXPECT_TRUE(engine::FileWriter::AllSaved());
  engine::FileWriter::ForgetLedger();
}

// Whatever stands in a save file's place but a regular file (a link to a file outside,
// a dangling link, a FIFO, a link to a device, a folder, a file far too large) is not
// followed, not waited on, not copied and not replaced; the values are the defaults and
// the file counts as not saved.
TEST_F(KitSaveFileTest, AnythingButARegularFileInItsPlaceIsLeftAsItIsAndNotSaved) {
  const engine::testing::Outside outside(dir_.string() + "-outside");
  const int defaults[] = {0, 1};  // the money, mission 1's flag
  for (const auto& c : engine::testing::OddEntryCases(true)) {
    for (size_t kind = 0; kind < std::size(kKinds); ++kind) {
      const Kind& k = kKinds[kind];
      SCOPED_TRACE(std::string(k.file) + ": " + c.name);
      Reset();
      engine::FileWriter::ForgetLedger();
      const uintmax_t tooLarge = QVX::Questline::KitSaveFile::kMaxBytes + 1;
      engine::testing::MakeOddEntry(c, PathOf(k.file), outside, tooLarge);
      engine::testing::FifoWatchdog watchdog(PathOf(k.file));
      EXPECT_EQ(k.load(), defaults[kind]);
      EXPECT_FALSE(watchdog.Done()) << "the load waited on the FIFO";
      EXPECT_TRUE(log_.ContainsPart("it is left as it is and nothing is saved to it in this run"));
      EXPECT_TRUE(engine::testing::OddEntryLeftAsItIs(c, PathOf(k.file), outside, tooLarge));
      EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(PathOf(std::string(k.file) + ".corrupt-1"))));
      const auto unsaved = engine::FileWriter::Unsaved();
      EXPECT_NE(std::find(unsaved.begin(), unsaved.end(), PathOf(k.file)), unsaved.end());
      EXPECT_TRUE(outside.Untouched());
    }
  }
  engine::FileWriter::ForgetLedger();
}
