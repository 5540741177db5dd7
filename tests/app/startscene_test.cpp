// The runner's start scene: a registered name starts the run there; an unknown name
// is refused, with the known ones, before any frame.
#include <gtest/gtest.h>

#include "app/runner.h"
#include "platform/core/core.h"

namespace {

using namespace engine;

TEST(StartScene, ARunStartsInTheNamedSceneOrNowhere) {
  Debug::SetQuiet(true);
  const app::RunContent content{[] {
                                  SceneManager::Register(0, "Boot", [] { GameObject::Create("BootRoot"); });
                                  SceneManager::Register(7, "Range", [] { GameObject::Create("RangeRoot"); });
                                },
                                {}};
  struct Case {
    const char* scene;
    const char* endedIn;
    const char* stop;
  };
  for (const Case& c : {Case{"", "Boot", "frames"}, Case{"Range", "Range", "frames"}, Case{"Nowhere", "", "refused"}}) {
    SCOPED_TRACE(c.scene);
    Engine engine;
    app::RunOptions options;
    options.frames = 3;
    options.startScene = c.scene;
    const app::RunResult r = app::RunEngine(options, content);
    EXPECT_EQ(r.stopReason, c.stop);
    EXPECT_EQ(r.scene, c.endedIn);
  }
}

}  // namespace
