/*
 * Drives the save game handler through real files: a test prepares the file, calls
 * LoadIfNotExists, then checks the parsed parameters and often the file too, which loading writes
 * back in repaired form. The layout goes by position over 53 lines: 0 is the money, 1 the distance
 * record, 2 to 10 the placeholders, 11 to 50 the items, 51 the scene and 52 the starting point. A
 * loaded handler stays in memory, so the file must be in place before the first load, and a second
 * read from disk needs Unload first.
 */
#include "kit/world/savegameshandler.h"

#include "savefilefixture.h"

using QVX::Questline::SavegamesHandler;

namespace {
constexpr const char* kFile = "____SaveGames.dat";

// The 53 lines of a save game with the given values and everything else at 0.
std::vector<std::string> SaveLines(int money, const std::string& scene, int start) {
  std::vector<std::string> lines{std::to_string(money)};
  // The distance record and the nine placeholders; the total is 1 + 10 + 40 + 2 = 53 lines.
  for (int i = 0; i < 10; ++i) lines.push_back("0");
  // Items 0 to 3 are 1 because a load forces them on, so these lines come back from a load
  // unchanged.
  for (int i = 0; i < 40; ++i) lines.push_back(i < 4 ? "1" : "0");
  lines.push_back(scene);
  lines.push_back(std::to_string(start));
  return lines;
}

std::string Join(const std::vector<std::string>& lines, const char* end = "\n") {
  std::string s;
  for (const auto& l : lines) s += l + end;
  return s;
}
}  // namespace

class SaveGameTest : public SaveFileTest {};

TEST_F(SaveGameTest, FreshSaveGameIsCreatedWithDefaults) {
  SavegamesHandler& h = SavegamesHandler::LoadIfNotExists();
  EXPECT_TRUE(log_.Contains("Create file in " + PathOf(kFile).string()));
  EXPECT_EQ(h.parameters.playerMoney, 0);
  // An empty file has no last line, which reads as 0, not the record's -1.
  EXPECT_EQ(h.parameters.lastLoadedStartingPoint, 0);
  // No SaveConfig was called: the load itself has already written the full file.
  EXPECT_EQ(Lines(kFile), SaveLines(0, "", 0));
  EXPECT_EQ(Lines(kFile).size(), 53u);
}

TEST_F(SaveGameTest, FullSaveGameRoundTripsWithTheUnlockRule) {
  std::vector<std::string> lines{"1234", "77"};
  for (int i = 1; i <= 9; ++i) lines.push_back(std::to_string(i * 10));
  // Even items are stored as 0 and odd ones as 1, so items 0 and 2 have to change on load.
  for (int i = 0; i < 40; ++i) lines.push_back(i % 2 ? "1" : "0");
  lines.push_back("Downtown Level");
  lines.push_back("3");
  WriteRaw(kFile, Join(lines, "\r\n"));
  SavegamesHandler& h = SavegamesHandler::LoadIfNotExists();
  EXPECT_EQ(h.parameters.playerMoney, 1234);
  EXPECT_EQ(h.parameters.distanceRecord, 77);
  EXPECT_EQ(h.parameters.placeHolder_1, 10);
  EXPECT_EQ(h.parameters.placeHolder_9, 90);
  EXPECT_EQ(h.parameters.lastLoadedScene, "Downtown Level");
  EXPECT_EQ(h.parameters.lastLoadedStartingPoint, 3);
  // Items 0 to 3 are always unlocked, item 4 never; the rest as stored.
  for (int i = 0; i < 40; ++i) {
    const int expected = i < 4 ? 1 : i == 4 ? 0 : i % 2;
    EXPECT_EQ(h.parameters.listOfItemsToUnlock[static_cast<size_t>(i)], expected) << i;
  }
  std::vector<std::string> rewritten = lines;
  for (int i = 0; i < 5; ++i) rewritten[static_cast<size_t>(11 + i)] = i < 4 ? "1" : "0";
  EXPECT_EQ(Lines(kFile), rewritten);
  EXPECT_EQ(ReadRaw(kFile).find('\r'), std::string::npos);
}

TEST_F(SaveGameTest, BadNumberLinesBecomeZero) {
  // A number line counts only as a whole: 12.5 does not become 12, and 99999999999 does not fit an
  // int.
  const char* bad[] = {"lots", "12.5", "1,000", "", "  ", "99999999999", "0x20"};
  for (const char* money : bad) {
    SavegamesHandler::Unload();
    std::vector<std::string> lines = SaveLines(0, "Scene", 5);
    lines[0] = money;
    WriteRaw(kFile, Join(lines));
    SavegamesHandler& h = SavegamesHandler::LoadIfNotExists();
    EXPECT_EQ(h.parameters.playerMoney, 0) << money;
    EXPECT_EQ(Lines(kFile)[0], "0") << money;
    // The start is the last line, so it stays 5 only if a blank money line still counts as a line
    // and nothing moves up.
    EXPECT_EQ(h.parameters.lastLoadedStartingPoint, 5) << money;
  }
}

TEST_F(SaveGameTest, TruncatedSaveGameKeepsItsFirstLines) {
  std::vector<std::string> lines = SaveLines(500, "Scene", 2);
  lines.resize(20);
  WriteRaw(kFile, Join(lines) + "12");  // the 21st line was cut after two digits
  SavegamesHandler& h = SavegamesHandler::LoadIfNotExists();
  EXPECT_EQ(h.parameters.playerMoney, 500);
  // The cut line has index 20, which is item 20 - 11 = 9. It is read without a line ending, and
  // its 12 is kept although items are normally 0 or 1.
  EXPECT_EQ(h.parameters.listOfItemsToUnlock[9], 12);
  EXPECT_EQ(h.parameters.lastLoadedScene, "");
  EXPECT_EQ(h.parameters.lastLoadedStartingPoint, 0);
  EXPECT_EQ(Lines(kFile).size(), 53u);
}

TEST_F(SaveGameTest, CorruptedSaveGameGivesDefaults) {
  // The length is passed because the zero byte would otherwise end the string after two bytes.
  WriteRaw(kFile, std::string("\xff\xfe\x00\x01 binary \x80\x81", 14));
  SavegamesHandler& h = SavegamesHandler::LoadIfNotExists();
  EXPECT_EQ(h.parameters.playerMoney, 0);
  EXPECT_EQ(Lines(kFile).size(), 53u);
}

TEST_F(SaveGameTest, MoneyIsSavedAndReadBack) {
  SavegamesHandler::LoadIfNotExists().parameters.playerMoney = 2500;
  SavegamesHandler::LoadIfNotExists().parameters.lastLoadedScene = "Two\nLines";
  SavegamesHandler::LoadIfNotExists().SaveConfig();
  SavegamesHandler::Unload();
  SavegamesHandler& h = SavegamesHandler::LoadIfNotExists();
  EXPECT_EQ(h.parameters.playerMoney, 2500);
  EXPECT_EQ(h.parameters.lastLoadedScene, "Two Lines");  // a line break would shift the file
  EXPECT_EQ(Lines(kFile).size(), 53u);
}

TEST_F(SaveGameTest, UnreadableSaveGameIsKeptAndNeverOverwritten) {
  // A folder under the file's name exists but cannot be read as lines, which is a different case
  // from a missing file.
  std::filesystem::create_directory(PathOf(kFile));
  SavegamesHandler& h = SavegamesHandler::LoadIfNotExists();
  EXPECT_EQ(h.parameters.playerMoney, 0);
  EXPECT_EQ(h.parameters.lastLoadedStartingPoint, -1);  // the record's own default
  EXPECT_FALSE(log_.ContainsPart("Create file in"));
  h.parameters.playerMoney = 10;
  log_.Clear();
  h.SaveConfig();
  EXPECT_TRUE(log_.ContainsPart("WARNING: not saving"));
  EXPECT_TRUE(std::filesystem::is_directory(PathOf(kFile)));
}

TEST_F(SaveGameTest, CrashBeforeRenameLeavesTheOldSaveGame) {
  WriteRaw(kFile, Join(SaveLines(700, "Old", 1)));
  SavegamesHandler& h = SavegamesHandler::LoadIfNotExists();
  // Taken after the load, since loading rewrites the file and the bytes from WriteRaw need not
  // match it.
  const std::string good = ReadRaw(kFile);
  engine::Files::SetWriteFault([](engine::Files::WriteStep s) { return s == engine::Files::WriteStep::Rename; });
  h.parameters.playerMoney = 9999;
  h.SaveConfig();
  EXPECT_EQ(ReadRaw(kFile), good);
  engine::Files::SetWriteFault({});
  SavegamesHandler::Unload();
  EXPECT_EQ(SavegamesHandler::LoadIfNotExists().parameters.playerMoney, 700);
  // The write that failed at the rename leaves no second file behind.
  EXPECT_EQ(FilesInFolder(), 1);
}
