/*
 * Checks how the mission file is read, repaired, rewritten and saved. Most tests put raw text in
 * the file, load the saver and compare both the flags in memory and the lines on disk, because
 * loading also rewrites the file as 200 regular lines. The saver is one shared instance:
 * LoadIfNotExists returns the one already loaded, so a test that changes the file afterwards must
 * call Unload first. Indices count from 0 but names from 1, so index 6 is Mission_7. Flag 1 means
 * to do and 0 means done.
 */
#include "kit/world/missiondisksaver.h"

#include "savefilefixture.h"

using QVX::Questline::MissionDiskSaver;

namespace {
constexpr const char* kFile = "_Missions.dat";

// The text a rewritten file must have: every flag 1 except the one at the given index.
// AllToDoExcept(6, 0) differs from the default only in "Mission_7 = 0", and index -1 matches no
// line, which gives the plain defaults.
std::vector<std::string> AllToDoExcept(int index, int flag) {
  std::vector<std::string> lines;
  for (int n = 1; n <= 200; ++n) lines.push_back("Mission_" + std::to_string(n) + " = " + (n - 1 == index ? std::to_string(flag) : "1"));
  return lines;
}
}  // namespace

class MissionFileTest : public SaveFileTest {};

TEST_F(MissionFileTest, MissingOrEmptyFileGivesTwoHundredMissionsToDo) {
  for (bool empty : {false, true}) {
    MissionDiskSaver::Unload();
    std::filesystem::remove(PathOf(kFile));
    if (empty) WriteRaw(kFile, "");
    MissionDiskSaver& saver = MissionDiskSaver::LoadIfNotExists();
    for (int i = 0; i < 200; ++i) ASSERT_TRUE(saver.GetMissionToBeDone(i)) << i;
    EXPECT_EQ(Lines(kFile), AllToDoExcept(-1, 0)) << "empty=" << empty;
  }
}

TEST_F(MissionFileTest, LivesInsideThePersistentDataFolder) {
  MissionDiskSaver& saver = MissionDiskSaver::LoadIfNotExists();
  EXPECT_EQ(saver.GetConfigFilePath(), PathOf(kFile));
  EXPECT_TRUE(std::filesystem::is_regular_file(PathOf(kFile)));
}

TEST_F(MissionFileTest, OneLineMarksOneMissionAndTheRewriteIsNormalised) {
  WriteRaw(kFile, "Mission_7 = 0\n");
  MissionDiskSaver& saver = MissionDiskSaver::LoadIfNotExists();
  EXPECT_FALSE(saver.GetMissionToBeDone(6));
  // The neighbours on both sides are checked as well, to catch a shift between name and index.
  EXPECT_TRUE(saver.GetMissionToBeDone(5));
  EXPECT_TRUE(saver.GetMissionToBeDone(7));
  EXPECT_EQ(Lines(kFile), AllToDoExcept(6, 0));
}

// Each case is one line of an otherwise empty file and the flag mission 3 (index 2)
// ends up with.
struct RepairCase {
  const char* content;
  int32_t flag;
};

TEST_F(MissionFileTest, RepairsOrIgnoresBadLines) {
  const RepairCase cases[] = {
      {"Mission_3 = 0\n", 0},
      {"Mission_3 = 0\r\n", 0},                      // written with CR LF line ends
      {"Mission_3 =  0 \n", 0},                      // blanks around the number
      {"Mission_3 = 2\n", 2},                        // kept, though it is neither to do nor done
      {"Mission_3=0\n", 1},                          // no " = " separator
      {"Mission_3 = 0 = 1\n", 1},                    // two separators
      {"Mission_3 = zero\n", 1},
      {"Mission_3 = 0.0\n", 1},
      {"Mission_3 = 99999999999\n", 1},              // beyond 32 bits
      {"Mission_3 = 0\nMission_3 = 1\n", 0},         // the earlier line stands
      {"Mission_3 = x\nMission_3 = 0\n", 0},         // a bad line does not hide a later good one
      {"mission_3 = 0\n", 1},                        // names are exact
      {"Mission_03 = 0\n", 1},
  };
  for (const auto& c : cases) {
    MissionDiskSaver::Unload();
    WriteRaw(kFile, c.content);
    MissionDiskSaver& saver = MissionDiskSaver::LoadIfNotExists();
    // Reads the stored number itself, because GetMissionToBeDone returns false for both 0 and 2.
    EXPECT_EQ(saver.listOfMissionsToBeDone[2], c.flag) << c.content;
    // The repaired value must also reach the disk: a kept 2 is written back as 2, and a rejected
    // line becomes 1.
    EXPECT_EQ(Lines(kFile), AllToDoExcept(2, c.flag)) << c.content;
  }
}

TEST_F(MissionFileTest, FlagTwoNeitherEnablesNorCompletes) {
  WriteRaw(kFile, "Mission_1 = 2\n");
  MissionDiskSaver& saver = MissionDiskSaver::LoadIfNotExists();
  // Only 1 counts as to do, so 2 gives false here although it does not mean done either.
  EXPECT_FALSE(saver.GetMissionToBeDone(0));
  EXPECT_NE(saver.listOfMissionsToBeDone[0], 0);
}

TEST_F(MissionFileTest, CorruptedFileIsRewrittenWithEveryMissionToDo) {
  // The length is passed because the text begins with a zero byte, at which a plain C string would
  // end. The second line does contain " = ", so a separator alone must not make a line count.
  WriteRaw(kFile, std::string("\x00\xff\xfe garbage \x01\n\x7f = \x80", 18));
  MissionDiskSaver& saver = MissionDiskSaver::LoadIfNotExists();
  for (int i = 0; i < 200; ++i) ASSERT_TRUE(saver.GetMissionToBeDone(i));
  EXPECT_EQ(Lines(kFile), AllToDoExcept(-1, 0));
}

TEST_F(MissionFileTest, TruncatedFileKeepsWhatItHolds) {
  std::string content;
  for (int n = 1; n <= 100; ++n) content += "Mission_" + std::to_string(n) + " = 0\n";
  // This piece has no separator and is ignored, so mission 101 keeps its default.
  content += "Missi";  // cut in the middle of line 101
  WriteRaw(kFile, content);
  MissionDiskSaver& saver = MissionDiskSaver::LoadIfNotExists();
  for (int i = 0; i < 100; ++i) ASSERT_FALSE(saver.GetMissionToBeDone(i)) << i;
  for (int i = 100; i < 200; ++i) ASSERT_TRUE(saver.GetMissionToBeDone(i)) << i;
  // The rewrite adds the 100 missing lines.
  EXPECT_EQ(Lines(kFile).size(), 200u);
}

TEST_F(MissionFileTest, SavedFlagsSurviveAReload) {
  {
    // The reference stays inside this block because the instance is unloaded right after it and
    // must be fetched anew.
    MissionDiskSaver& saver = MissionDiskSaver::LoadIfNotExists();
    ASSERT_TRUE(saver.SetMissionFlag(41, 0));
    saver.SaveConfig();
  }
  MissionDiskSaver::Unload();
  EXPECT_FALSE(MissionDiskSaver::LoadIfNotExists().GetMissionToBeDone(41));
  // No SaveConfig follows, so the reload below passes only if RestartMissions writes the file
  // itself.
  MissionDiskSaver::LoadIfNotExists().RestartMissions();
  MissionDiskSaver::Unload();
  EXPECT_TRUE(MissionDiskSaver::LoadIfNotExists().GetMissionToBeDone(41));
}

TEST_F(MissionFileTest, OutOfRangeIndexIsRefusedAndTouchesNothing) {
  MissionDiskSaver& saver = MissionDiskSaver::LoadIfNotExists();
  // A copy, not a reference, so that it can be compared with the list afterwards.
  const auto before = saver.listOfMissionsToBeDone;
  const std::string fileBefore = ReadRaw(kFile);
  // -1 and 200 are the nearest indices outside 0 to 199. Clearing the log in each round lets the
  // count of 1 apply to that index alone.
  for (int index : {-1, 200, 1000, INT32_MIN}) {
    log_.Clear();
    EXPECT_FALSE(saver.SetMissionFlag(index, 0)) << index;
    // A refused index also reads as false, the same answer as for a finished mission; only the log
    // tells them apart.
    EXPECT_FALSE(saver.GetMissionToBeDone(index)) << index;
    EXPECT_EQ(log_.Count("WARNING: MissionDiskSaver.SetMissionFlag refused mission index " + std::to_string(index) +
                         " (the mission file holds 0 to 199)"),
              1);
    EXPECT_TRUE(log_.ContainsPart("GetMissionToBeDone refused mission index " + std::to_string(index)));
  }
  EXPECT_EQ(saver.listOfMissionsToBeDone, before);
  EXPECT_EQ(ReadRaw(kFile), fileBefore);
}

TEST_F(MissionFileTest, UnreadableFileIsNeitherReplacedNorWrittenLater) {
  // A folder where the file should be cannot be read, like a file behind an I/O error.
  std::filesystem::create_directory(PathOf(kFile));
  std::filesystem::path inside = PathOf(kFile) / "keep";
  { std::ofstream(inside) << "x"; }
  MissionDiskSaver& saver = MissionDiskSaver::LoadIfNotExists();
  EXPECT_TRUE(saver.GetMissionToBeDone(0));  // defaults while the game runs
  saver.SetMissionFlag(0, 0);
  // Drops the messages of the load, so that the checks see only what SaveConfig logs.
  log_.Clear();
  saver.SaveConfig();
  EXPECT_TRUE(log_.ContainsPart("WARNING: not saving"));
  EXPECT_FALSE(log_.ContainsPart("could not write"));  // no write was even tried
  EXPECT_TRUE(std::filesystem::exists(inside));
}

TEST_F(MissionFileTest, FailedWriteAtAnyStepKeepsTheOldFile) {
  WriteRaw(kFile, "Mission_1 = 0\n");
  MissionDiskSaver& saver = MissionDiskSaver::LoadIfNotExists();
  // Read after the load, which has already rewritten the single line into the full 200.
  const std::string good = ReadRaw(kFile);
  for (auto step : {engine::Files::WriteStep::Open, engine::Files::WriteStep::Write, engine::Files::WriteStep::Sync,
                    engine::Files::WriteStep::Rename}) {
    // Fails exactly one step per round. Whichever it is, the old file must stay whole and the
    // temporary must be gone.
    engine::Files::SetWriteFault([step](engine::Files::WriteStep s) { return s == step; });
    saver.SetMissionFlag(1, 0);
    log_.Clear();
    saver.SaveConfig();
    EXPECT_TRUE(log_.ContainsPart("WARNING: could not save")) << static_cast<int>(step);
    EXPECT_EQ(ReadRaw(kFile), good) << static_cast<int>(step);
    EXPECT_EQ(FilesInFolder(), 1) << "a temporary file was left behind";
    EXPECT_EQ(saver.listOfMissionsToBeDone[1], 0);  // memory keeps the change
  }
}

TEST_F(MissionFileTest, TemporaryLeftByACrashDoesNotDisturbTheNextLoad) {
  WriteRaw(kFile, "Mission_2 = 0\n");
  // What a process killed between write and rename leaves beside the good file.
  WriteRaw(std::string(".") + kFile + ".tmp-4242-0", "Mission_2 = 1\nMission_3 = 0\n");
  MissionDiskSaver& saver = MissionDiskSaver::LoadIfNotExists();
  EXPECT_FALSE(saver.GetMissionToBeDone(1));
  EXPECT_TRUE(saver.GetMissionToBeDone(2));
  EXPECT_EQ(Lines(kFile), AllToDoExcept(1, 0));
}
