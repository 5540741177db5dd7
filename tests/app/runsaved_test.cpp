// Whether a run on a data folder saved: the folder it locked must still be the one at
// its path when the run ends, or what it stored went away with it.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <functional>
#include <string>

#include "app/runner.h"
#include "platform/core/core.h"
#include "platform/files/datapaths.h"
#include "platform/prefs/playerprefs.h"

namespace {

using namespace engine;

TEST(RunSaved, ARunWhoseDataFolderWentAwayHasNotSaved) {
  Debug::SetQuiet(true);
  std::string made = (std::filesystem::temp_directory_path() / "iq-runsaved-XXXXXX").string();
  ASSERT_NE(::mkdtemp(made.data()), nullptr);
  const std::filesystem::path dir = std::filesystem::path(made) / "data";
  const struct {
    const char* name;
    std::function<void()> atFrameTen;
    bool saved;
  } cases[] = {
      {"the folder stays", [] {}, true},
      {"the folder is deleted", [&] { std::filesystem::remove_all(dir); }, false},
      {"the folder is deleted and made again",
       [&] {
         std::filesystem::remove_all(dir);
         std::filesystem::create_directories(dir);
       },
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove_all(dir);
    int frame = 0;
    // The store is written early; nothing is written after the folder goes, so no
    // failing write gives the loss away.
    const app::RunContent content{[] { SceneManager::Register(0, "Boot", [] { GameObject::Create("BootRoot"); }); },
                                  [&] {
                                    if (frame < 5) PlayerPrefs::SetInt("Frame", frame);
                                    if (frame == 10) c.atFrameTen();
                                    ++frame;
                                  }};
    app::RunOptions options;
    options.frames = 20;
    options.dataDir = dir.string();
    LogCapture log;
    const app::RunResult r = app::Run(options, content);
    ASSERT_TRUE(r.saved.has_value());
    EXPECT_EQ(*r.saved, c.saved);
    EXPECT_EQ(log.ContainsPart("not saved in this run: the data folder "), !c.saved);
    EXPECT_EQ(log.ContainsPart("ironquake.lock is gone"), !c.saved);
  }
  std::filesystem::remove_all(made);
  DataPaths::SetDataDir({});
}

}  // namespace
