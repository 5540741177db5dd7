// Scenes: the registry, single-mode loads (sync and async), keep-alive objects,
// the loaded callback and unloading.
#include <algorithm>

#include "tests/platform/core/core_fixture.h"

namespace coretest {
namespace {

using namespace engine;
using Lines = std::vector<std::string>;

// op must be set before WaitLoad is started, because the routine reads it in its first statement.
class Waiter : public Component {
 public:
  std::shared_ptr<AsyncOperation> op;
  Routine WaitLoad() {
    co_await WaitFor(op);
    // Noting the active scene's name shows both that the routine resumed and which scene was
    // active by then.
    Note("waiter.loaded " + SceneManager::GetActiveScene().name);
  }
};

// Registers two scenes for each test to load. Menu has two roots and a child under the second,
// Level has two roots. Registration only stores the builders, and objects appear once a scene is
// loaded.
class SceneTest : public CoreTest {
 protected:
  SceneTest() {
    SceneManager::Register(0, "Menu", [] {
      MakeProbe("menu.a");
      GameObject* b = Make("menu.b");
      b->AddComponent<Probe>();
      // The child gives the keep-alive tests both a tree to carry along and a non-root object to
      // be refused.
      MakeProbe("menu.child", &b->GetTransform());
    });
    SceneManager::Register(1, "Level", [] {
      MakeProbe("level.a");
      MakeProbe("level.b");
    });
  }
  // LoadScene only makes the request. The frame pumped after it applies the load, so the new
  // scene's objects exist when this returns.
  void LoadNow(int index) {
    SceneManager::LoadScene(index);
    Pump();
  }
};

TEST_F(SceneTest, TheRegistryMapsBuildIndexesToNames) {
  EXPECT_EQ(SceneManager::SceneCountInBuildSettings(), 2);
  EXPECT_TRUE(SceneManager::Exists("Level"));
  EXPECT_FALSE(SceneManager::Exists("Nowhere"));
  EXPECT_EQ(SceneManager::GetSceneByBuildIndex(1).name, "Level");
  EXPECT_EQ(SceneManager::GetSceneByBuildIndex(1).buildIndex, 1);
  EXPECT_FALSE(SceneManager::GetSceneByBuildIndex(7).IsValid());
  EXPECT_EQ(eng.FindSceneIndex("Menu"), 0);
  EXPECT_EQ(eng.FindSceneIndex("Nowhere"), -1);
  // Registering a scene doesn't make it active. There is no valid active scene until the first
  // load.
  EXPECT_FALSE(SceneManager::GetActiveScene().IsValid());
}

TEST_F(SceneTest, ALoadIsAppliedAtTheEndOfTheFrame) {
  LoadNow(0);
  Probe* a = GameObject::Find("menu.a")->GetComponent<Probe>();
  // Starts as true so that the check below fails if the LateUpdate hook never runs.
  bool levelDuringFrame = true;
  std::string sceneDuringFrame;
  // The load is requested in Update and observed from LateUpdate of the same frame, where Menu
  // must still be whole and active.
  a->onUpdate = [&](Probe& self) {
    SceneManager::LoadScene("Level");
    self.onUpdate = nullptr;
  };
  a->onLateUpdate = [&](Probe&) {
    levelDuringFrame = GameObject::Find("level.a") != nullptr;
    sceneDuringFrame = SceneManager::GetActiveScene().name;
  };
  Pump();
  EXPECT_FALSE(levelDuringFrame);
  EXPECT_EQ(sceneDuringFrame, "Menu");
  EXPECT_NE(GameObject::Find("level.a"), nullptr);
  EXPECT_EQ(SceneManager::GetActiveScene().name, "Level");
  EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, 1);
}

TEST_F(SceneTest, ASingleLoadDestroysTheOldSceneBeforeTheNewOneWakes) {
  LoadNow(0);
  // A handle turns false once its object is destroyed, so it can still be tested after the load,
  // when a raw pointer would dangle.
  Handle<GameObject> child = GameObject::Find("menu.child");
  // Drops the notes of the first load, so that the order and counts below cover only the change
  // from Menu to Level.
  Trace().clear();
  LoadNow(1);
  const Lines& t = Trace();
  auto lastOld = std::find_if(t.rbegin(), t.rend(), [](const std::string& l) { return l.starts_with("menu."); });
  auto firstNew = std::find_if(t.begin(), t.end(), [](const std::string& l) { return l.starts_with("level."); });
  ASSERT_NE(lastOld, t.rend());
  ASSERT_NE(firstNew, t.end());
  // Turns the reverse iterator into a forward index. With six lines and the last menu line at
  // index 3, rend - lastOld is 4, and less one is 3, which must be below the index of the first
  // level line.
  EXPECT_LT(t.rend() - lastOld - 1, firstNew - t.begin());
  for (const char* n : {"menu.a", "menu.b", "menu.child"}) EXPECT_EQ(TraceCount(std::string(n) + ".OnDestroy"), 1) << n;
  EXPECT_FALSE(child);
  // Only Level's two objects are left in the engine's list, so nothing of Menu lingers there.
  EXPECT_EQ(eng.Objects().size(), 2u);
  for (const auto& o : eng.Objects()) EXPECT_EQ(o->SceneIndex(), 1) << o->Name();
}

TEST_F(SceneTest, KeptAliveObjectsAndTheirChildrenSurviveLoads) {
  LoadNow(0);
  GameObject* b = GameObject::Find("menu.b");
  // The flag is set on the root alone, and menu.child survives because it hangs below it.
  DontDestroyOnLoad(b);
  Probe* kept = b->GetComponent<Probe>();
  Probe* loose = MakeProbe("loose");  // made by game code after the load: part of the scene
  Handle<Probe> looseHandle = loose;
  // The first load takes the loose probe and the rest of Menu. The second builds a new Menu beside
  // the kept objects, so two objects are then named menu.b.
  LoadNow(1);
  LoadNow(0);
  EXPECT_FALSE(looseHandle);
  EXPECT_TRUE(kept->IsAlive());
  // The trace isn't cleared in this test, so zero means that neither load destroyed them.
  EXPECT_EQ(TraceCount("menu.b.OnDestroy"), 0);
  EXPECT_EQ(TraceCount("menu.child.OnDestroy"), 0);
  EXPECT_EQ(kept->GetTransform().ChildCount(), 1);
  EXPECT_TRUE(b->IsKeptAlive());
  EXPECT_EQ(GameObject::FindObjectsOfType<Probe>().size(), 5u);  // two of Menu, two kept, and the new menu.b
}

TEST_F(SceneTest, KeepAliveOnAChildIsRefusedWithAWarning) {
  LoadNow(0);
  GameObject* child = GameObject::Find("menu.child");
  DontDestroyOnLoad(child);
  EXPECT_TRUE(log.Contains("DontDestroyOnLoad only works for root GameObjects or components on root GameObjects."));
  EXPECT_EQ(log.Lines().back().level, LogLevel::Warning);
  EXPECT_FALSE(child->IsKeptAlive());
}

TEST_F(SceneTest, AnAsyncLoadProgressesOverFramesThenActivates) {
  LoadNow(0);
  auto op = SceneManager::LoadSceneAsync(1);
  std::vector<float> progress;
  // The frame limit turns a load that never finishes into a failed assertion instead of an endless
  // loop.
  int frames = 0;
  while (!op->IsDone() && frames < 20) {
    // Checked before each frame, so Menu is known to be there right up to the frame that activates
    // Level.
    EXPECT_NE(GameObject::Find("menu.a"), nullptr) << "the old scene stays until activation";
    Pump();
    ++frames;
    progress.push_back(op->Progress());
  }
  ASSERT_TRUE(op->IsDone());
  EXPECT_GT(frames, 1);
  // Equal neighbours count as sorted, so progress may stand still for a frame but not fall. The
  // next check makes sure that it rose at all.
  EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
  EXPECT_LT(progress.front(), progress.back());
  EXPECT_EQ(progress.back(), 1.0f);
  EXPECT_EQ(GameObject::Find("menu.a"), nullptr);
  EXPECT_NE(GameObject::Find("level.a"), nullptr);
}

TEST_F(SceneTest, AnAsyncLoadHoldsUntilActivationIsAllowed) {
  LoadNow(0);
  auto op = SceneManager::LoadSceneAsync("Level");
  // Set before any frame runs, so the load can't activate first.
  op->SetAllowSceneActivation(false);
  Pump(10);
  EXPECT_FALSE(op->IsDone());
  // A held load stops at 0.9. The remaining step to 1 comes with activation, so code that waits
  // for 1 here has to allow activation first.
  EXPECT_FLOAT_EQ(op->Progress(), 0.9f);
  EXPECT_EQ(SceneManager::GetActiveScene().name, "Menu");
  EXPECT_NE(GameObject::Find("menu.a"), nullptr);
  op->SetAllowSceneActivation(true);
  Pump();
  EXPECT_TRUE(op->IsDone());
  EXPECT_EQ(SceneManager::GetActiveScene().name, "Level");
}

TEST_F(SceneTest, ARoutineCanWaitForAnAsyncLoad) {
  auto* w = Make("waiter")->AddComponent<Waiter>();
  // Kept alive so that the single-mode load it waits for doesn't destroy the waiter as well.
  DontDestroyOnLoad(&w->GetGameObject());
  w->op = SceneManager::LoadSceneAsync(1);
  w->StartCoroutine(w->WaitLoad());
  while (!w->op->IsDone()) {
    ASSERT_EQ(TraceCount("waiter.loaded Level"), 0);
    Pump();
  }
  // The operation is done at the end of a frame, after that frame's routines had their turn, so
  // the waiter resumes one frame later.
  EXPECT_EQ(TraceCount("waiter.loaded Level"), 0);
  Pump();
  EXPECT_EQ(TraceCount("waiter.loaded Level"), 1);
}

TEST_F(SceneTest, TheLoadedCallbackGetsTheSceneAndModeAfterItsObjectsWake) {
  std::vector<std::pair<int, std::string>> seen;
  bool awakeBeforeCallback = false;
  int id = SceneManager::AddSceneLoaded([&](const SceneInfo& s, LoadSceneMode mode) {
    seen.emplace_back(s.buildIndex, s.name);
    EXPECT_EQ(mode, LoadSceneMode::Single);
    // Overwritten on each call, so the value checked at the end is from Level's load. One Awake
    // and no Start puts the callback between the two.
    awakeBeforeCallback = TraceCount("level.a.Awake") == 1 && TraceCount("level.a.Start") == 0;
  });
  LoadNow(0);
  LoadNow(1);
  // The load after this must add nothing, which is why seen holds two entries after three loads.
  SceneManager::RemoveSceneLoaded(id);
  LoadNow(0);
  EXPECT_EQ(seen, (std::vector<std::pair<int, std::string>>{{0, "Menu"}, {1, "Level"}}));
  EXPECT_TRUE(awakeBeforeCallback);
}

TEST_F(SceneTest, UnloadDestroysTheScenesObjectsButNotTheKeptOnes) {
  LoadNow(1);
  GameObject* kept = GameObject::Find("level.b");
  DontDestroyOnLoad(kept);
  auto op = SceneManager::UnloadSceneAsync("Level");
  // Unloading is deferred like loading: the call returns an unfinished operation and the next
  // frame carries it out.
  EXPECT_FALSE(op->IsDone());
  Pump();
  EXPECT_TRUE(op->IsDone());
  EXPECT_EQ(GameObject::Find("level.a"), nullptr);
  // The same pointer under the same name shows that level.b was left in place and not rebuilt.
  EXPECT_EQ(GameObject::Find("level.b"), kept);
  EXPECT_EQ(TraceCount("level.a.OnDestroy"), 1);
}

TEST_F(SceneTest, ReloadingASceneBuildsItAfresh) {
  LoadNow(1);
  Handle<GameObject> first = GameObject::Find("level.a");
  LoadNow(1);
  // The old handle is dead while the name is found again, so the second level.a is a new object.
  // Its Awake brings the count over both loads to two.
  EXPECT_FALSE(first);
  EXPECT_NE(GameObject::Find("level.a"), nullptr);
  EXPECT_EQ(TraceCount("level.a.Awake"), 2);
}

TEST_F(SceneTest, UnknownScenesLogAnError) {
  SceneManager::LoadScene("Nowhere");
  EXPECT_TRUE(log.Contains("Scene 'Nowhere' couldn't be loaded because it has not been added to the build settings or "
                           "the AssetBundle has not been loaded."));
  SceneManager::LoadScene(9);
  EXPECT_TRUE(log.Contains(
      "Scene with build index 9 couldn't be loaded because it has not been added to the build settings"));
  // A failed unload still returns an operation, already done, so a caller can wait on it without a
  // special case.
  auto op = SceneManager::UnloadSceneAsync("Nowhere");
  EXPECT_TRUE(log.Contains("Scene to unload is invalid"));
  EXPECT_TRUE(op->IsDone());
  Pump();
  // The frame in between would have applied a pending load. None of the refused requests left one.
  EXPECT_FALSE(SceneManager::GetActiveScene().IsValid());
}

}  // namespace
}  // namespace coretest
