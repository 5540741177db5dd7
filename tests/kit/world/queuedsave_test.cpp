// A save still queued for a file that is not on the disk yet counts as the file: a look
// for the file then makes no empty one that would take the save's place.
#include <functional>

#include "platform/files/filewriter.h"
#include "savefilefixture.h"
#include "tests/platform/files/writergate.h"

using QVX::Questline::MissionDiskSaver;
using QVX::Questline::SavegamesHandler;

namespace {

struct Kind {
  const char* file;
  std::function<void()> saveAndLook;  // changes the first value, saves, looks for the file
  const char* firstLine;
};

}  // namespace

using QueuedSaveTest = SaveFileTest;

TEST_F(QueuedSaveTest, AFirstUseLookForTheFileKeepsTheSaveQueuedForIt) {
  const Kind kinds[] = {
      {SavegamesHandler::configFileName,
       [] {
         SavegamesHandler& save = SavegamesHandler::LoadIfNotExists();
         save.parameters.playerMoney = 99;
         save.SaveConfig();
         save.GetConfigFilePath();
       },
       "99"},
      {"_Missions.dat",
       [] {
         MissionDiskSaver& missions = MissionDiskSaver::LoadIfNotExists();
         missions.listOfMissionsToBeDone[0] = 0;
         missions.SaveConfig();
         missions.GetConfigFilePath();
       },
       "Mission_1 = 0"},
  };
  for (const Kind& k : kinds) {
    SCOPED_TRACE(k.file);
    MissionDiskSaver::Unload();
    SavegamesHandler::Unload();
    {
      engine::testing::WriterGate gate;
      engine::FileWriter::Start();
      engine::FileWriter::Write(PathOf("held.txt"), "first");  // the writer's thread waits in it
      k.saveAndLook();
      EXPECT_FALSE(std::filesystem::exists(PathOf(k.file))) << "the save is still queued";
      gate.Release();
      engine::FileWriter::Stop();
      EXPECT_TRUE(engine::FileWriter::AllSaved());
    }
    const std::vector<std::string> lines = Lines(k.file);
    ASSERT_FALSE(lines.empty()) << "the queued save was lost";
    EXPECT_EQ(lines[0], k.firstLine);
  }
}
