// A save of the config file still queued while the file is not on the disk yet counts
// as the file: a look for it then makes no empty one that would take the save's place.
#include <gtest/gtest.h>

#include "kit/combat/configsaver.h"
#include "platform/core/log.h"
#include "platform/files/filewriter.h"
#include "tests/kit/combat/configfolder.h"
#include "tests/platform/files/writergate.h"

using QVX::Armory::ConfigSaver;

TEST(ConfigQueuedSaveTest, AFirstUseLookForTheFileKeepsTheSaveQueuedForIt) {
  engine::Debug::SetQuiet(true);
  ConfigFolder folder;
  {
    engine::testing::WriterGate gate;
    engine::FileWriter::Start();
    engine::FileWriter::Write(folder.Dir() / "held.txt", "first");  // the writer's thread waits in it
    ConfigSaver& saver = ConfigSaver::LoadIfNotExists();  // no file yet: its first save is queued
    saver.parameters.actualTotalCash = 4321;
    ASSERT_TRUE(saver.SaveConfig());
    saver.GetConfigFilePath();
    EXPECT_FALSE(std::filesystem::exists(folder.File())) << "the save is still queued";
    gate.Release();
    engine::FileWriter::Stop();
    EXPECT_TRUE(engine::FileWriter::AllSaved());
  }
  const auto lines = engine::Files::ReadLines(folder.File());
  ASSERT_TRUE(lines.Ok());
  ASSERT_FALSE(lines.Value().empty()) << "the queued save was lost";
  EXPECT_EQ(lines.Value()[0], "4321");
}
