/*
 * Puts some bytes, or something that is no regular file, where the config file belongs, loads it
 * and checks both the values in memory and what is left on the disk. A load reads the file, fills
 * gaps and writes it back complete; after that the same saver is handed out until Unload. Two sets
 * of defaults tell the paths apart: a line that cannot be used gives 1 and 0.25 for X and Y, while
 * a file that cannot be read leaves the record's own 2 and 2 and blocks later saves. The writer's
 * ledger of unsaved files is shared, so tests that cause failures clear it.
 */
#include "kit/combat/configsaver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>

#include "kit/foundations/invarianttext.h"
#include "platform/core/log.h"
#include "platform/files/filewriter.h"
#include "tests/kit/combat/configfolder.h"
#include "tests/platform/files/oddentries.h"

using QVX::Armory::ConfigSaver;

namespace {

// The layout by line index: 0 cash, 1 X, 2 Y, 3 to 20 reserved numbers, 21 to 120 stages, 121 to
// 220 weapons. That is 3 + 18 + 2 * 100 = 221 lines, the count the tests below expect.
std::vector<std::string> DefaultLines() {
  std::vector<std::string> lines{"0", "1", "0.25"};
  for (int i = 0; i < 18; ++i) lines.push_back("0");
  // Entry 0 of both lists starts unlocked.
  for (int list = 0; list < 2; ++list)
    for (int i = 0; i < 100; ++i) lines.push_back(i == 0 ? "1" : "0");
  return lines;
}

class ConfigSaverTest : public ::testing::Test {
 protected:
  ConfigSaverTest() { engine::Debug::SetQuiet(true); }
  // Binary mode keeps the CR LF and odd bytes of the cases as given. The stream is a temporary, so
  // it is closed and the bytes are written out when the statement ends.
  void WriteRaw(const std::string& bytes) {
    std::filesystem::create_directories(folder_.File().parent_path());
    std::ofstream(folder_.File(), std::ios::binary | std::ios::trunc) << bytes;
  }
  std::string ReadRaw() const {
    std::ifstream in(folder_.File(), std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // A failed read comes back as an empty list, which shows up as a wrong line count or content.
  std::vector<std::string> Lines() const {
    auto r = engine::Files::ReadLines(folder_.File());
    return r.Ok() ? r.Value() : std::vector<std::string>{};
  }

  // Points the data folder at an empty place and unloads the saver before a test's body runs.
  ConfigFolder folder_;
  engine::LogCapture log_;
};

}  // namespace

TEST_F(ConfigSaverTest, FirstRunWritesTheCompleteDefaultFile) {
  ConfigSaver& saver = ConfigSaver::LoadIfNotExists();
  EXPECT_EQ(&ConfigSaver::LoadIfNotExists(), &saver) << "one saver per run";
  EXPECT_TRUE(log_.Contains("Create file in " + folder_.File().string()));
  EXPECT_EQ(Lines(), DefaultLines());
  // The last line end has to be the file's last byte.
  EXPECT_EQ(ReadRaw().size(), ReadRaw().find_last_of('\n') + 1) << "every line ends with a line end";
  EXPECT_FLOAT_EQ(saver.parameters.actualXSensitibity, 1.0f);
  EXPECT_FLOAT_EQ(saver.parameters.actualYSensitibity, 0.25f);
}

// In "5\nabc\n0.5\n" the bad X line gives 1, yet the 0.5 after it is still taken for Y: a bad line
// neither stops the reading nor shifts the lines that follow.
TEST_F(ConfigSaverTest, EachLineFallsBackToItsOwnDefault) {
  struct Case {
    const char* file;
    int cash;
    float x, y;
    int stage0, stage1;
  };
  const Case cases[] = {
      {"5\nabc\n0.5\n", 5, 1.0f, 0.5f, 1, 0},        // letters on the X line
      {"7\r\n3.5\r\n0.125\r\n", 7, 3.5f, 0.125f, 1, 0},  // three lines, CR LF ends
      {"", 0, 1.0f, 0.25f, 1, 0},                    // empty
      {"1,5\n2,5\n+-1\n", 0, 1.0f, 0.25f, 1, 0},     // no locale commas, no "+-"
      {"9\nnan\ninf\n", 9, 1.0f, 0.25f, 1, 0},       // no special values
  };
  for (const Case& c : cases) {
    // Without this, LoadIfNotExists would return the previous case's saver and not look at the new
    // file.
    ConfigSaver::Unload();
    WriteRaw(c.file);
    ConfigSaver& saver = ConfigSaver::LoadIfNotExists();
    EXPECT_EQ(saver.parameters.actualTotalCash, c.cash) << c.file;
    EXPECT_FLOAT_EQ(saver.parameters.actualXSensitibity, c.x) << c.file;
    EXPECT_FLOAT_EQ(saver.parameters.actualYSensitibity, c.y) << c.file;
    // Short files are filled up to the full format by the load itself; no save is called here.
    // ASSERT guards the indexing below.
    ASSERT_EQ(Lines().size(), 221u) << c.file;
    EXPECT_EQ(Lines()[1], QVX::Basics::InvariantText::DecimalToText(c.x)) << "the rewrite stores what was read";
    EXPECT_EQ(Lines()[21], "1");
  }
}

TEST_F(ConfigSaverTest, FlagsAndReservedNumbersAreCarriedAndEntryZeroIsForcedOpen) {
  std::vector<std::string> lines = DefaultLines();
  lines[0] = "1200";
  // Index 4 is the second reserved number, as those start at 3, so it is read into
  // placeholders[1].
  lines[4] = "-3";
  lines[21] = "0";   // stage 0 locked in the file
  lines[25] = "1";   // stage 4
  lines[121] = "0";  // weapon 0
  lines[220] = "1";  // weapon 99
  std::string file;
  for (const auto& l : lines) file += l + "\n";
  WriteRaw(file);
  ConfigSaver& saver = ConfigSaver::LoadIfNotExists();
  EXPECT_EQ(saver.parameters.actualTotalCash, 1200);
  EXPECT_EQ(saver.parameters.placeholders[1], -3);
  EXPECT_EQ(saver.parameters.listOfUnlockedStages[4], 1);
  EXPECT_EQ(saver.parameters.listOfUnlockedWeapons[99], 1);
  // The two entries forced open are the only lines allowed to differ from what was put in.
  lines[21] = "1";
  lines[121] = "1";
  EXPECT_EQ(Lines(), lines);
}

TEST_F(ConfigSaverTest, FloatsReadBackExactly) {
  // Compared with EXPECT_EQ, not a tolerance: the text must hold enough digits to give back the
  // same float. The values cover fractions with no exact binary form, very small and very large
  // numbers, and Y takes the negative of each.
  for (float value : {0.1f, 1.0f / 3.0f, 1e-7f, 123456.789f, 3.4e38f}) {
    ConfigSaver& saver = ConfigSaver::LoadIfNotExists();
    saver.parameters.actualXSensitibity = value;
    saver.parameters.actualYSensitibity = -value;
    ASSERT_TRUE(saver.SaveConfig());
    ConfigSaver::Unload();
    ConfigSaver& again = ConfigSaver::LoadIfNotExists();
    EXPECT_EQ(again.parameters.actualXSensitibity, value);
    EXPECT_EQ(again.parameters.actualYSensitibity, -value);
  }
  EXPECT_EQ(Lines()[1], "3.4e+38");
}

TEST_F(ConfigSaverTest, AFailedWriteKeepsTheOldFileAndTheValuesInMemory) {
  ConfigSaver& saver = ConfigSaver::LoadIfNotExists();
  const std::string good = ReadRaw();
  // A save can fail while opening, writing or renaming. At none of these points may the old file
  // have been touched, and the new value has to stay in memory for a later try.
  for (auto step : {engine::Files::WriteStep::Open, engine::Files::WriteStep::Write, engine::Files::WriteStep::Rename}) {
    engine::Files::SetWriteFault([step](engine::Files::WriteStep s) { return s == step; });
    saver.parameters.actualXSensitibity = 7.5f;
    log_.Clear();
    EXPECT_FALSE(saver.SaveConfig());
    EXPECT_TRUE(log_.ContainsPart("could not write the config file"));
    EXPECT_EQ(ReadRaw(), good);
    EXPECT_FLOAT_EQ(saver.parameters.actualXSensitibity, 7.5f);
  }
  engine::Files::SetWriteFault({});
  // The 7.5 is not set again: the retry stores what the failed saves left in memory.
  EXPECT_TRUE(saver.SaveConfig());
  EXPECT_EQ(Lines()[1], "7.5");
}

TEST_F(ConfigSaverTest, AFolderThatCannotHoldTheFileGivesTheRecordDefaults) {
  // The data folder is a plain file: no folder can be made under it.
  const std::filesystem::path blocker = folder_.Dir() / "blocker";
  std::ofstream(blocker) << "x";
  engine::DataPaths::SetDataPath(blocker);
  ConfigSaver& saver = ConfigSaver::LoadIfNotExists();
  // The record's own value, not the 1 a bad line would give, shows that the file path was given up
  // as a whole.
  EXPECT_FLOAT_EQ(saver.parameters.actualXSensitibity, 2.0f);
  EXPECT_FLOAT_EQ(saver.parameters.actualYSensitibity, 2.0f);
  // Entry 0 is not forced open here, unlike after a load that could read or create the file.
  EXPECT_EQ(saver.parameters.listOfUnlockedStages[0], 0);
  EXPECT_TRUE(log_.ContainsPart("could not read the config file"));
  EXPECT_FALSE(saver.SaveConfig());
}

TEST_F(ConfigSaverTest, AFileThatCannotBeReadIsNeverWrittenOver) {
  // A folder where the file should be cannot be read as a file.
  std::filesystem::create_directories(folder_.File() / "inside");
  ConfigSaver& saver = ConfigSaver::LoadIfNotExists();
  EXPECT_FLOAT_EQ(saver.parameters.actualXSensitibity, 2.0f);
  // Changing a value gives the save something new to store, and it must still refuse.
  saver.parameters.actualXSensitibity = 4.0f;
  EXPECT_FALSE(saver.SaveConfig());
  EXPECT_TRUE(std::filesystem::exists(folder_.File() / "inside"));
}

// The config name is a link to something that exists but reads as no file: an atomic
// write would replace the link itself, so neither the load nor a save may write.
TEST_F(ConfigSaverTest, AnExistingFileThatFailsToReadIsNotReplacedByTheLoadOrASave) {
  const std::filesystem::path elsewhere = folder_.Dir() / "elsewhere";
  std::filesystem::create_directories(elsewhere);
  // Just the parent is made, so that the config's own name stays free for the link.
  std::filesystem::create_directories(folder_.File().parent_path());
  std::filesystem::create_directory_symlink(elsewhere, folder_.File());
  ConfigSaver& saver = ConfigSaver::LoadIfNotExists();
  EXPECT_TRUE(std::filesystem::is_symlink(folder_.File()));
  EXPECT_FLOAT_EQ(saver.parameters.actualXSensitibity, 2.0f);
  EXPECT_TRUE(log_.ContainsPart("could not read the config file"));
  saver.parameters.actualXSensitibity = 4.0f;
  EXPECT_FALSE(saver.SaveConfig());
  EXPECT_TRUE(std::filesystem::is_symlink(folder_.File()));
  EXPECT_TRUE(log_.ContainsPart("it exists but could not be read"));
}

// The byte-order mark's literal ends before 4321 because a hex escape takes in as many hex digits
// as follow it; joined, the digits would become part of the last escape.
TEST_F(ConfigSaverTest, DamagedFilesAreReadAsTheSaveFilesAreAndTheLedgerTellsWhetherTheyWereSaved) {
  const struct {
    const char* damage;
    std::function<void()> make;
    int32_t cash;  // as read
    bool saved;    // and the file left as it was when not
  } cases[] = {
      {"a byte-order mark before the cash", [&] { WriteRaw("\xEF\xBB\xBF" "4321\n1.5\n"); }, 4321, true},
      {"far too large",
       [&] {
         WriteRaw("4321\n");
         // One byte past the limit. The first line still reads 4321, so the expected cash of 0
         // shows that the size alone rules the file out.
         std::filesystem::resize_file(folder_.File(), engine::Files::kMaxSmallFileBytes + 1);
       },
       0, false},
      {"a folder in its place", [&] { std::filesystem::create_directories(folder_.File() / "x"); }, 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.damage);
    ConfigSaver::Unload();
    std::filesystem::remove_all(folder_.Dir() / "QVX");
    // The failed case before this one would otherwise still count as unsaved.
    engine::FileWriter::ForgetLedger();
    c.make();
    // Taken after the damage is done and before the load, so a change can come only from the load.
    const auto before = std::filesystem::last_write_time(folder_.File());
    ConfigSaver& saver = ConfigSaver::LoadIfNotExists();
    EXPECT_EQ(saver.parameters.actualTotalCash, c.cash);
    // No save is called: the load alone has to report whether its file was stored.
    EXPECT_EQ(engine::FileWriter::AllSaved(), c.saved);
    if (c.saved) {
      EXPECT_EQ(Lines()[0], std::to_string(c.cash));
      EXPECT_EQ(Lines().size(), 221u);
    } else {
      EXPECT_EQ(std::filesystem::last_write_time(folder_.File()), before);
    }
  }
  engine::FileWriter::ForgetLedger();
}

// Whatever stands in the config's place but a regular file is neither followed nor
// waited on nor replaced: the record keeps its own values and the file is not saved.
TEST_F(ConfigSaverTest, AnythingButARegularFileInItsPlaceIsLeftAsItIsAndNotSaved) {
  // The name is appended to the folder's path, which places this beside the data folder and not in
  // it.
  const engine::testing::Outside outside(folder_.Dir().string() + "-outside");
  const uintmax_t tooLarge = engine::Files::kMaxSmallFileBytes + 1;
  for (const auto& c : engine::testing::OddEntryCases(true)) {
    SCOPED_TRACE(c.name);
    ConfigSaver::Unload();
    std::filesystem::remove_all(folder_.Dir() / "QVX");
    engine::FileWriter::ForgetLedger();
    log_.Clear();
    engine::testing::MakeOddEntry(c, folder_.File(), outside, tooLarge);
    // Has to be in place before the load, since opening a FIFO for reading can block until a
    // writer opens it.
    engine::testing::FifoWatchdog watchdog(folder_.File());
    ConfigSaver& saver = ConfigSaver::LoadIfNotExists();
    EXPECT_FALSE(watchdog.Done()) << "the load waited on the FIFO";
    EXPECT_FLOAT_EQ(saver.parameters.actualXSensitibity, 2.0f);
    EXPECT_TRUE(log_.ContainsPart("could not read the config file " + folder_.File().string()));
    EXPECT_FALSE(saver.SaveConfig());
    // Exactly this one path: the refused save is named, and nothing else is.
    EXPECT_EQ(engine::FileWriter::Unsaved(), std::vector<std::filesystem::path>{folder_.File()});
    EXPECT_TRUE(engine::testing::OddEntryLeftAsItIs(c, folder_.File(), outside, tooLarge));
    // symlink_status looks at the name itself, so even a dangling link left as a copy would be
    // noticed.
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(folder_.File().string() + ".corrupt-1")));
    EXPECT_TRUE(outside.Untouched());
  }
  engine::FileWriter::ForgetLedger();
}

// A folder on the config's way that is a link (to a folder outside holding a config of
// its own) is not followed: nothing outside is read or written, the record keeps its
// own values and the file is named as not saved.
TEST_F(ConfigSaverTest, AFolderOnItsWayThatIsALinkIsNotFollowed) {
  const std::filesystem::path outside = folder_.Dir().string() + "-outside";
  const std::filesystem::path below = std::filesystem::path(ConfigSaver::FOLDER);
  // Sorted, because a directory iterator gives no fixed order and the lists are compared before
  // and after.
  auto listOutside = [&] {
    std::vector<std::filesystem::path> entries;
    for (const auto& e : std::filesystem::recursive_directory_iterator(outside)) entries.push_back(e.path());
    std::sort(entries.begin(), entries.end());
    return entries;
  };
  // The link takes the place of the first folder, the last but one, and the last. For a FOLDER of
  // a/b/c these are a, a/b and a/b/c.
  for (const std::filesystem::path& link : {*below.begin(), below.parent_path(), below}) {
    SCOPED_TRACE(link.string());
    ConfigSaver::Unload();
    std::filesystem::remove_all(folder_.Dir() / "QVX");
    // remove_all takes away a link without following it, so the folder outside needs its own
    // removal.
    std::filesystem::remove_all(outside);
    engine::FileWriter::ForgetLedger();
    log_.Clear();
    // What the folder outside would hold for the rest of the config's way.
    const std::filesystem::path outsideFile = outside / below.lexically_relative(link) / ConfigSaver::FILE_NAME;
    // The outside file lies where following the link would lead. With a/b linked out of a/b/c, the
    // rest is c and the file is in outside/c; with the whole path linked it is directly in
    // outside.
    std::filesystem::create_directories(outsideFile.parent_path());
    // The 777 is a marker: if the link were followed, the cash would read 777 and not 0.
    std::ofstream(outsideFile) << "777\n";
    std::filesystem::create_directories((folder_.Dir() / link).parent_path());
    std::filesystem::create_directory_symlink(outside, folder_.Dir() / link);
    const auto before = std::filesystem::last_write_time(outsideFile);
    const std::vector<std::filesystem::path> made = listOutside();

    ConfigSaver& saver = ConfigSaver::LoadIfNotExists();
    EXPECT_EQ(saver.parameters.actualTotalCash, 0);
    EXPECT_FLOAT_EQ(saver.parameters.actualXSensitibity, 2.0f);
    EXPECT_TRUE(log_.ContainsPart((folder_.Dir() / link).string() + " is a link inside the data folder"));
    saver.parameters.actualXSensitibity = 4.0f;
    EXPECT_FALSE(saver.SaveConfig());
    // A write that was still queued has to land before the outside folder is checked, or it would
    // be missed.
    engine::FileWriter::Flush();
    EXPECT_EQ(engine::FileWriter::Unsaved(), std::vector<std::filesystem::path>{folder_.File()});
    EXPECT_TRUE(std::filesystem::is_symlink(folder_.Dir() / link));
    std::ifstream in(outsideFile);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "777\n");
    // The time catches a rewrite that stored the same bytes.
    EXPECT_EQ(std::filesystem::last_write_time(outsideFile), before);
    EXPECT_EQ(listOutside(), made) << "something was made outside";
  }
  // With an error code a failed cleanup does not throw and so does not fail the test.
  std::error_code ec;
  std::filesystem::remove_all(outside, ec);
  engine::FileWriter::ForgetLedger();
}

// A line that holds no number, or lines past the format, would be lost to the rewrite:
// the file is copied aside first, as the save files are.
TEST_F(ConfigSaverTest, AGarbledFileIsCopiedAsideBeforeTheRewrite) {
  // In the second text 3 numbers and 230 empty lines come first, so "late" has index 233, past the
  // format's last index of 220. The empty lines alone hold nothing to lose; "late" does.
  const std::string garbled[] = {"5\nabc\n0.5\n", "1\n2\n3\n" + std::string(230, '\n') + "late\n"};
  for (const std::string& bytes : garbled) {
    SCOPED_TRACE(bytes.substr(0, 8));
    ConfigSaver::Unload();
    std::filesystem::remove_all(folder_.Dir() / "QVX");
    log_.Clear();
    WriteRaw(bytes);
    ConfigSaver::LoadIfNotExists();
    const std::string copy = folder_.File().string() + ".corrupt-1";
    std::ifstream in(copy, std::ios::binary);
    // The copy has to match byte for byte, as the rewrite drops what the format cannot hold.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), bytes);
    EXPECT_TRUE(log_.ContainsPart("; copied it to " + copy + " before rewriting it"));
    EXPECT_EQ(Lines().size(), 221u);
    // The rewrite is clean: the next load copies nothing.
    ConfigSaver::Unload();
    ConfigSaver::LoadIfNotExists();
    EXPECT_FALSE(std::filesystem::exists(folder_.File().string() + ".corrupt-2"));
  }
  // A short file loses nothing and is no garbage.
  ConfigSaver::Unload();
  std::filesystem::remove_all(folder_.Dir() / "QVX");
  // The missing lines simply take their defaults and both given ones are kept, so there is nothing
  // to copy aside.
  WriteRaw("7\n3.5\n");
  ConfigSaver::LoadIfNotExists();
  EXPECT_FALSE(std::filesystem::exists(folder_.File().string() + ".corrupt-1"));
}

TEST_F(ConfigSaverTest, AGarbledFileThatCannotBeCopiedAsideIsLeftAsItIs) {
  WriteRaw("5\nabc\n");
  engine::FileWriter::ForgetLedger();
  // The fault covers the load, where it stops the aside copy from being opened for writing.
  engine::Files::SetWriteFault([](engine::Files::WriteStep s) { return s == engine::Files::WriteStep::Open; });
  ConfigSaver& saver = ConfigSaver::LoadIfNotExists();
  // Lifted before the save below, so that the refusal there comes from the saver and not from the
  // injected fault.
  engine::Files::SetWriteFault({});
  EXPECT_TRUE(log_.ContainsPart("could not be copied aside; it is left as it is"));
  EXPECT_EQ(ReadRaw(), "5\nabc\n");
  EXPECT_FALSE(saver.SaveConfig());
  EXPECT_EQ(ReadRaw(), "5\nabc\n");
  // The refused file stays on record as unsaved even though writing works again.
  EXPECT_FALSE(engine::FileWriter::AllSaved());
  engine::FileWriter::ForgetLedger();
}
