// Awake, OnEnable, Start, OnDisable: when each runs and how often.
#include <algorithm>
#include <functional>

#include "tests/platform/core/core_fixture.h"

namespace coretest {
namespace {

using namespace engine;
using Lines = std::vector<std::string>;

// Records the field values it sees in each hook, so tests can tell whether callers
// had the chance to set them first.
class Configured : public Component {
 public:
  int speed = 0;
  // -1 means the hook has not run, which keeps that case apart from a hook that saw the default
  // speed of 0.
  int speedAtAwake = -1;
  int speedAtStart = -1;
  void Awake() override {
    speedAtAwake = speed;
    Note(Name() + ".Awake");
  }
  void Start() override {
    speedAtStart = speed;
    Note(Name() + ".Start");
  }
  void Update() override { Note(Name() + ".Update"); }
};

// Gives lines.size() for a line that is absent, so a missing line ranks after every line present.
size_t IndexOf(const Lines& lines, const std::string& line) {
  return static_cast<size_t>(std::find(lines.begin(), lines.end(), line) - lines.begin());
}

TEST_F(CoreTest, AComponentOnAnActiveObjectWakesAtOnceAndStartsOnTheNextFrame) {
  MakeProbe("P");
  // No frame has been pumped yet: both hooks ran inside MakeProbe.
  EXPECT_EQ(Trace(), (Lines{"P.Awake", "P.OnEnable"}));
  Pump();
  EXPECT_EQ(TraceOf({"P.Start", "P.FixedUpdate", "P.Update"}), (Lines{"P.Start", "P.FixedUpdate", "P.Update"}));
}

TEST_F(CoreTest, StartRunsOnceHoweverOftenTheComponentIsReEnabled) {
  Probe* p = MakeProbe("P");
  Pump(2);
  p->SetEnabled(false);
  p->SetEnabled(true);
  p->GetGameObject().SetActive(false);
  p->GetGameObject().SetActive(true);
  Pump(2);
  EXPECT_EQ(TraceCount("P.Start"), 1);
  EXPECT_EQ(TraceCount("P.Awake"), 1);
  // Once on waking, once for SetEnabled(true) and once for SetActive(true). The two matching
  // switches off give the two OnDisable calls.
  EXPECT_EQ(TraceCount("P.OnEnable"), 3);
  EXPECT_EQ(TraceCount("P.OnDisable"), 2);
}

TEST_F(CoreTest, AComponentAddedDuringUpdateWakesThereAndStartsBeforeItsFirstFrame) {
  Probe* a = MakeProbe("A");
  // Created between A and B, so host's place in the Update order is still ahead when A adds the
  // component.
  GameObject* host = Make("host");
  MakeProbe("B");
  Pump();
  Configured* added = nullptr;
  a->onUpdate = [&](Probe& self) {
    added = host->AddComponent<Configured>();
    added->speed = 7;  // set after AddComponent, before Start
    self.onUpdate = nullptr;
  };
  Trace().clear();
  Pump();
  ASSERT_NE(added, nullptr);
  // Woken inside A's Update, before the next object's Update.
  EXPECT_LT(IndexOf(Trace(), "A.Update"), IndexOf(Trace(), "host.Awake"));
  // Together with the check above this also proves that host.Awake was noted at all, since a
  // missing line would rank last and fail here.
  EXPECT_LT(IndexOf(Trace(), "host.Awake"), IndexOf(Trace(), "B.Update"));
  EXPECT_EQ(TraceCount("host.Start"), 0);
  EXPECT_EQ(TraceCount("host.Update"), 0);
  Trace().clear();
  Pump();
  EXPECT_EQ(TraceOf({"host."}), (Lines{"host.Start", "host.Update"}));
  EXPECT_EQ(added->speedAtStart, 7);
  // Awake ran inside AddComponent, before the caller could set speed to 7; only Start saw the new
  // value.
  EXPECT_EQ(added->speedAtAwake, 0);
}

TEST_F(CoreTest, FieldsSetBetweenFramesAreSeenByStart) {
  auto* c = Make("c")->AddComponent<Configured>();
  c->speed = 3;
  Pump();
  EXPECT_EQ(c->speedAtStart, 3);
}

TEST_F(CoreTest, AComponentNotYetStartedGetsNoLateUpdateOrGUI) {
  Probe* a = MakeProbe("A");
  GameObject* host = Make("host");
  Pump();
  a->onUpdate = [&](Probe& self) {
    host->AddComponent<Probe>("late");
    self.onUpdate = nullptr;
  };
  Trace().clear();
  Pump();
  // LateUpdate and OnGUI come later in this same frame, but a component is left out of them until
  // its Start has run.
  EXPECT_EQ(TraceOf({"late."}), (Lines{"late.Awake", "late.OnEnable"}));
  Trace().clear();
  Pump();
  EXPECT_EQ(TraceOf({"late."}), (Lines{"late.Start", "late.FixedUpdate", "late.Update", "late.LateUpdate", "late.OnGUI"}));
}

TEST_F(CoreTest, ASceneLoadWakesEveryObjectBeforeAnyStarts) {
  SceneManager::Register(0, "Level", [] {
    GameObject* root = Make("root");
    root->AddComponent<Probe>();
    auto* c = Make("child", &root->GetTransform())->AddComponent<Configured>();
    c->speed = 5;  // authored in the builder, seen by Awake
    MakeProbe("other");
  });
  // Only a request: the builder runs during the next Pump, after that frame's Starts, so the
  // loaded objects start one Pump later.
  SceneManager::LoadScene(0);
  Pump();
  // The child shows only Awake because Configured notes nothing when it is enabled.
  EXPECT_EQ(Trace(), (Lines{"root.Awake", "root.OnEnable", "child.Awake", "other.Awake", "other.OnEnable"}));
  // Waking is held back until the builder has returned, so Awake sees 5 here, unlike a component
  // added to a live object, whose Awake runs before AddComponent returns.
  EXPECT_EQ(GameObject::Find("child")->GetComponent<Configured>()->speedAtAwake, 5);
  Trace().clear();
  Pump();
  EXPECT_EQ(TraceOf({"root.Start", "child.Start", "other.Start"}), (Lines{"root.Start", "child.Start", "other.Start"}));
}

TEST_F(CoreTest, AnInactiveObjectWakesOnItsFirstActivation) {
  GameObject* o = Make("P");
  o->SetActive(false);
  Probe* p = o->AddComponent<Probe>();
  EXPECT_TRUE(Trace().empty());
  Pump(2);
  // Frames alone do not wake it, and Awake is held back along with OnEnable.
  EXPECT_TRUE(Trace().empty());
  EXPECT_FALSE(p->IsAwake());
  o->SetActive(true);
  EXPECT_EQ(Trace(), (Lines{"P.Awake", "P.OnEnable"}));
  Pump();
  EXPECT_EQ(TraceCount("P.Start"), 1);
  // Start and the first Update fall in the same frame.
  EXPECT_EQ(p->updates, 1);
}

TEST_F(CoreTest, AnInactiveParentHoldsItsChildrenAsleepAndStill) {
  GameObject* parent = Make("parent");
  parent->SetActive(false);
  Probe* child = MakeProbe("child", &parent->GetTransform());
  // The child's own flag stays on; only the state worked out through its parents is off. That is
  // why activating the parent is enough to wake it.
  EXPECT_TRUE(child->GetGameObject().ActiveSelf());
  EXPECT_FALSE(child->GetGameObject().ActiveInHierarchy());
  Pump();
  EXPECT_TRUE(Trace().empty());

  parent->SetActive(true);
  EXPECT_EQ(Trace(), (Lines{"child.Awake", "child.OnEnable"}));
  Pump();
  EXPECT_EQ(child->updates, 1);

  parent->SetActive(false);
  EXPECT_EQ(Trace().back(), "child.OnDisable");
  EXPECT_FALSE(child->IsActiveAndEnabled());
  Pump(3);
  // Still the count from the single frame in which the parent was active.
  EXPECT_EQ(child->updates, 1);
  EXPECT_EQ(child->fixedUpdates, 1);
}

TEST_F(CoreTest, ReparentingUnderAnInactiveParentDeactivatesAndBackReactivates) {
  GameObject* sleeping = Make("sleeping");
  sleeping->SetActive(false);
  Probe* p = MakeProbe("P");
  // The change of parent alone triggers OnDisable, within the call and without a frame in between.
  p->GetTransform().SetParent(&sleeping->GetTransform());
  EXPECT_EQ(Trace().back(), "P.OnDisable");
  // A null parent puts the object back at the top level, where no inactive ancestor holds it.
  p->GetTransform().SetParent(nullptr);
  EXPECT_EQ(Trace().back(), "P.OnEnable");
  EXPECT_TRUE(p->GetGameObject().ActiveInHierarchy());
}

TEST_F(CoreTest, ADisabledComponentGetsNoFrameHooks) {
  Probe* p = MakeProbe("P");
  Pump();
  p->SetEnabled(false);
  EXPECT_EQ(Trace().back(), "P.OnDisable");
  EXPECT_FALSE(p->IsActiveAndEnabled());
  Trace().clear();
  Pump(3);
  EXPECT_TRUE(Trace().empty());
  p->SetEnabled(true);
  EXPECT_EQ(Trace(), (Lines{"P.OnEnable"}));
  Pump();
  // Start is looked for as well, to show that enabling the component again does not repeat it.
  EXPECT_EQ(TraceOf({"P.Start", "P.Update"}), (Lines{"P.Update"}));
}

// Takes its Update off the frame loop, and puts it back, when told.
class Napper : public Component {
 public:
  using Component::SleepHook;
  using Component::WakeHook;
  int updates = 0;
  std::function<void()> onUpdate;
  void Update() override {
    // Counted before the callback, so the frame in which the callback puts the hook to sleep still
    // counts.
    ++updates;
    if (onUpdate) onUpdate();
  }
};

TEST_F(CoreTest, ASleepingHookLeavesTheFrameLoopUntilWokenAndRunsOnceAFrameAfter) {
  Napper* n = Make("N")->AddComponent<Napper>();
  Napper* waker = Make("W")->AddComponent<Napper>();
  Pump();
  n->onUpdate = [n] { n->SleepHook(kHookUpdate); };
  Pump(3);
  EXPECT_EQ(n->updates, 2);  // the frame it fell asleep in, then none
  n->SetEnabled(false);
  n->SetEnabled(true);
  Pump();
  EXPECT_EQ(n->updates, 2);  // enabling again does not wake it
  n->onUpdate = nullptr;
  // Woken twice from another Update, while the loop runs: once a frame from the next.
  waker->onUpdate = [n] {
    // The second call must change nothing. If it entered the hook in the loop twice, n would
    // update twice a frame and the final count would be 6 instead of 4.
    n->WakeHook(kHookUpdate);
    n->WakeHook(kHookUpdate);
  };
  Pump();
  waker->onUpdate = nullptr;
  Pump(2);
  // Nothing was added in the frame that woke it, then one in each of the two frames after: 2 + 2.
  EXPECT_EQ(n->updates, 4);
  n->SetEnabled(false);
  Pump();
  EXPECT_EQ(n->updates, 4);  // awake but disabled
}

TEST_F(CoreTest, OnlyAFrameLoopHookCanSleep) {
  // It also hears collisions, a hook with no frame-loop list to leave.
  struct Listener : Napper {
    // An empty override is enough for the component to count as listening for collisions, as the
    // Hooks() check below expects.
    void OnCollisionEnter(const Collision&) override {}
  };
  Listener* n = Make("N")->AddComponent<Listener>();
  Pump();
  n->SleepHook(kHookCollision);
  n->WakeHook(kHookCollision);
  n->SleepHook(kHookCollision);
  Pump(2);
  // One update from the first frame and two from the last: the calls for the collision hook must
  // not disturb the Update hook of the same component.
  EXPECT_EQ(n->updates, 3);
  EXPECT_TRUE(n->Hooks() & kHookCollision);
}

TEST_F(CoreTest, AComponentDisabledBeforeActivationAwakesButNeitherEnablesNorStarts) {
  Probe* p = nullptr;
  // Inside Build nothing wakes until the function returns, so the component is already disabled
  // when its Awake is due. Outside it, MakeProbe would have enabled P at once.
  Build([&] {
    p = MakeProbe("P");
    p->SetEnabled(false);
  });
  // Being disabled holds back OnEnable and Start but not Awake, which depends on the object being
  // active.
  EXPECT_EQ(Trace(), (Lines{"P.Awake"}));
  Pump(2);
  EXPECT_EQ(Trace(), (Lines{"P.Awake"}));
  p->SetEnabled(true);
  Pump();
  EXPECT_EQ(Trace(), (Lines{"P.Awake", "P.OnEnable", "P.Start", "P.FixedUpdate", "P.Update", "P.LateUpdate", "P.OnGUI"}));
}

TEST_F(CoreTest, StartWaitsWhileTheComponentIsDisabledBeforeItsFirstFrame) {
  Probe* p = MakeProbe("P");
  // Unlike the case above, P has already had Awake and OnEnable here; only its Start is still
  // pending, and it must wait rather than be lost.
  p->SetEnabled(false);
  Pump(2);
  EXPECT_EQ(TraceCount("P.Start"), 0);
  p->SetEnabled(true);
  Pump(2);
  EXPECT_EQ(TraceCount("P.Start"), 1);
  // Both frames count, as the one that runs Start also runs Update.
  EXPECT_EQ(p->updates, 2);
}

TEST_F(CoreTest, ABuildWakesObjectsInCreationOrderAndComponentsInAddOrder) {
  Build([] {
    GameObject* a = Make("a");
    a->AddComponent<Probe>("a1");
    GameObject* b = Make("b");
    b->AddComponent<Probe>("b1");
    // Added after b1, yet it wakes before it: all components of one object wake before the next
    // object's turn.
    a->AddComponent<Probe>("a2");
    EXPECT_TRUE(Trace().empty());  // nothing wakes inside the build
  });
  EXPECT_EQ(TraceOf({"a1.Awake", "a2.Awake", "b1.Awake"}), (Lines{"a1.Awake", "a2.Awake", "b1.Awake"}));
}

TEST_F(CoreTest, AwakeThatAddsAComponentWakesItToo) {
  Probe* p = nullptr;
  Build([&] {
    p = MakeProbe("P");
    p->onAwake = [](Probe& self) { self.GetGameObject().AddComponent<Probe>("extra"); };
  });
  // The added component wakes and is enabled inside P's Awake, so its lines sit between P's own
  // two.
  EXPECT_EQ(Trace(), (Lines{"P.Awake", "extra.Awake", "extra.OnEnable", "P.OnEnable"}));
  Pump();
  EXPECT_EQ(TraceCount("extra.Start"), 1);
}

// Notes pause, resume and quit with the object's name, so one trace shows which objects were
// reached.
class AppWatcher : public Component {
 public:
  void OnApplicationPause(bool paused) override { Note(Name() + (paused ? ".paused" : ".resumed")); }
  void OnApplicationQuit() override { Note(Name() + ".quit"); }
};

TEST_F(CoreTest, PauseAndQuitReachActiveEnabledComponentsOnly) {
  Make("on")->AddComponent<AppWatcher>();
  Make("off")->AddComponent<AppWatcher>()->SetEnabled(false);
  GameObject* asleep = Make("asleep");
  // Deactivated before the component is added, so that component is never woken and must hear
  // nothing.
  asleep->SetActive(false);
  asleep->AddComponent<AppWatcher>();
  eng.SetApplicationPaused(true);
  eng.SetApplicationPaused(false);
  EXPECT_FALSE(Application::IsQuitRequested());
  Application::Quit();
  // The second request must not deliver the quit hook again, so the trace holds one "on.quit".
  Application::Quit();
  EXPECT_TRUE(Application::IsQuitRequested());
  EXPECT_EQ(Trace(), (Lines{"on.paused", "on.resumed", "on.quit"}));
}

}  // namespace
}  // namespace coretest
