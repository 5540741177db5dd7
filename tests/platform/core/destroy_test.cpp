// Destroy: deferred to the end of the frame, OnDisable then OnDestroy, handles that
// read as absent afterwards, and safe to call from inside any phase.
#include "tests/platform/core/core_fixture.h"

namespace coretest {
namespace {

using namespace engine;
using Lines = std::vector<std::string>;

// The shape of a published static ("instance", "Obj", "mee").
class Singleton : public Component {
 public:
  // A handle and not a raw pointer: the static outlives the object it names, and a handle reads as
  // null once that object is destroyed.
  static inline Handle<Singleton> instance;
  void Awake() override { instance = this; }
};

TEST_F(CoreTest, DestroyWaitsForTheEndOfTheFrame) {
  Probe* a = MakeProbe("A");
  Probe* b = MakeProbe("B");
  Handle<GameObject> bObject = &b->GetGameObject();
  Handle<Probe> bProbe = b;
  Pump();
  bool aliveInLateUpdate = false;
  a->onUpdate = [&](Probe& self) {
    Destroy(bObject.Get());
    self.onUpdate = nullptr;
  };
  // Hung on after the first frame, so it reports only on the frame whose Update asked for the
  // destroy. The flag starts false and turns true only if the handle still finds B at this point.
  a->onLateUpdate = [&](Probe&) { aliveInLateUpdate = static_cast<bool>(bObject); };
  Trace().clear();
  Pump();
  EXPECT_TRUE(aliveInLateUpdate);
  // B still ran the whole frame, then went.
  EXPECT_EQ(TraceOf({"B."}), (Lines{"B.FixedUpdate", "B.Update", "B.LateUpdate", "B.OnGUI", "B.OnDisable", "B.OnDestroy"}));
  EXPECT_FALSE(bObject);
  EXPECT_FALSE(bProbe);
  EXPECT_EQ(GameObject::Find("B"), nullptr);
  EXPECT_EQ(eng.Objects().size(), 1u);
  Trace().clear();
  Pump();
  EXPECT_TRUE(TraceOf({"B."}).empty());
}

TEST_F(CoreTest, DestroyingAComponentLeavesItsObjectAndSiblings) {
  GameObject* o = Make("o");
  // Both probes sit on one object, so without tags of their own they would write the same name to
  // the trace.
  Probe* keep = o->AddComponent<Probe>("keep");
  Probe* gone = o->AddComponent<Probe>("gone");
  Handle<Probe> goneHandle = gone;
  Pump();
  Destroy(gone);
  EXPECT_EQ(o->GetComponents<Probe>().size(), 2u);  // still there until the frame ends
  Trace().clear();
  Pump();
  EXPECT_EQ(TraceOf({"gone."}), (Lines{"gone.FixedUpdate", "gone.Update", "gone.LateUpdate", "gone.OnGUI",
                                       "gone.OnDisable", "gone.OnDestroy"}));
  EXPECT_FALSE(goneHandle);
  EXPECT_EQ(o->GetComponents<Probe>(), (std::vector<Probe*>{keep}));
  // The third frame, the first without the sibling: keep has run in each of them.
  Pump();
  EXPECT_EQ(keep->updates, 3);
}

struct TimedCase {
  const char* name;
  float timeScale;
  float delay;
  int framesAlive;  // frames after which it is still there; gone one frame later
  float dt = CoreTest::kDt;
};

class TimedDestroy : public CoreTest, public ::testing::WithParamInterface<TimedCase> {};

TEST_P(TimedDestroy, TakesSecondsOfGameTime) {
  const TimedCase& c = GetParam();
  Time::SetTimeScale(c.timeScale);
  GameObject* o = Make("o");
  Probe* p = Make("p")->AddComponent<Probe>();
  Handle<GameObject> object = o;
  Handle<Probe> component = p;
  Destroy(o, c.delay);
  Destroy(p, c.delay);
  // Zero frames are pumped when framesAlive is 0, so that case checks only that the request itself
  // removes nothing.
  Pump(c.framesAlive, c.dt);
  EXPECT_TRUE(object);
  EXPECT_TRUE(component);
  Pump(1, c.dt);
  EXPECT_FALSE(object);
  EXPECT_FALSE(component);
}

// An object is gone at the end of the frame whose game time reaches the delay, so framesAlive is
// one less than that frame's number. At half speed a frame adds 0.125 s, so 1 s is reached on
// frame 8 and seven are survived. A delay of 0.1 s is over within the first 0.25 s frame, so none
// is.
INSTANTIATE_TEST_SUITE_P(Destroy, TimedDestroy,
                         ::testing::Values(TimedCase{"OneSecond", 1.0f, 1.0f, 3}, TimedCase{"HalfSpeed", 0.5f, 1.0f, 7},
                                           TimedCase{"DoubleSpeed", 2.0f, 1.0f, 1},
                                           TimedCase{"LessThanAFrame", 1.0f, 0.1f, 0},
                                           TimedCase{"ThreeTenthsAtTenHertz", 1.0f, 0.3f, 2, 0.1f}),
                         [](const auto& i) { return std::string(i.param.name); });

TEST_F(CoreTest, TimedDestroyNeverComesWhileTimeIsStopped) {
  Time::SetTimeScale(0.0f);
  Handle<GameObject> o = Make("o");
  Destroy(o.Get(), 0.5f);
  // At scale 0 these frames add no game time, so the delay never runs down.
  Pump(20);
  EXPECT_TRUE(o);
}

TEST_F(CoreTest, PublishedStaticsAndStoredReferencesReadAbsentAfterDestroy) {
  GameObject* o = Make("o");
  o->AddComponent<Singleton>();
  ASSERT_TRUE(Singleton::instance);
  Handle<Transform> none;
  EXPECT_FALSE(none);
  Destroy(o);
  EXPECT_TRUE(Singleton::instance);  // until the frame ends
  Pump();
  EXPECT_FALSE(Singleton::instance);
  EXPECT_EQ(Singleton::instance.Get(), nullptr);
  EXPECT_TRUE(Singleton::instance == nullptr);
}

TEST_F(CoreTest, ChildrenGoWithTheirParent) {
  GameObject* keeper = Make("keeper");
  Probe* parent = MakeProbe("parent", &keeper->GetTransform());
  Probe* child = MakeProbe("child", &parent->GetTransform());
  Probe* grandchild = MakeProbe("grandchild", &child->GetTransform());
  Handle<GameObject> c = &child->GetGameObject(), g = &grandchild->GetGameObject();
  Pump();
  Destroy(&parent->GetGameObject());
  Trace().clear();
  // Only the parent was asked to go, yet each level must get its own pair of callbacks, and
  // exactly once. The keeper above it stays and must lose the link to its child.
  Pump();
  for (const char* name : {"parent", "child", "grandchild"}) {
    EXPECT_EQ(TraceCount(std::string(name) + ".OnDisable"), 1) << name;
    EXPECT_EQ(TraceCount(std::string(name) + ".OnDestroy"), 1) << name;
  }
  EXPECT_FALSE(c);
  EXPECT_FALSE(g);
  EXPECT_EQ(keeper->GetTransform().ChildCount(), 0);
  EXPECT_EQ(eng.Objects().size(), 1u);
}

TEST_F(CoreTest, DestroyImmediateRunsTheCallbacksNow) {
  Probe* p = MakeProbe("P");
  Handle<Probe> h = p;
  DestroyImmediate(&p->GetGameObject());
  // The probe woke when it was added to an active object, and no frame has run, so there is no
  // Start line between OnEnable and OnDisable.
  EXPECT_EQ(Trace(), (Lines{"P.Awake", "P.OnEnable", "P.OnDisable", "P.OnDestroy"}));
  EXPECT_FALSE(h);
  Pump();
  EXPECT_TRUE(eng.Objects().empty());
}

TEST_F(CoreTest, AnObjectThatNeverWokeIsDestroyedWithoutCallbacks) {
  GameObject* o = Make("P");
  // Must come before AddComponent: on an inactive object the probe does not wake, and without
  // Awake and OnEnable there is nothing for OnDisable and OnDestroy to answer.
  o->SetActive(false);
  o->AddComponent<Probe>();
  Destroy(o);
  Pump();
  EXPECT_TRUE(Trace().empty());
  EXPECT_TRUE(eng.Objects().empty());
}

TEST_F(CoreTest, DestroyingTwiceCallsBackOnce) {
  Probe* p = MakeProbe("P");
  Destroy(&p->GetGameObject());
  Destroy(&p->GetGameObject());
  // The component goes with its object too, so this third request must not bring a second round of
  // callbacks.
  Destroy(p);
  Pump();
  EXPECT_EQ(TraceCount("P.OnDestroy"), 1);
  EXPECT_EQ(TraceCount("P.OnDisable"), 1);
}

TEST_F(CoreTest, ADestroyAskedForInOnDestroyIsServedTheSameFrame) {
  Probe* first = MakeProbe("first");
  Handle<GameObject> second = &MakeProbe("second")->GetGameObject();
  // The request arrives while the end of the frame is already removing objects, so that work has
  // to go on until no new requests are left.
  first->onDestroy = [&](Probe&) { Destroy(second.Get()); };
  Destroy(&first->GetGameObject());
  Pump();
  EXPECT_FALSE(second);
  EXPECT_EQ(TraceCount("second.OnDestroy"), 1);
}

TEST_F(CoreTest, AnObjectCanDestroyItselfFromUpdate) {
  Probe* p = MakeProbe("P");
  Probe* after = MakeProbe("after");
  p->onUpdate = [](Probe& self) { Destroy(&self.GetGameObject()); };
  Pump();
  EXPECT_EQ(after->updates, 1);
  EXPECT_EQ(eng.Objects().size(), 1u);
}

// Removing several components from a phase while it runs, in every way there is.
struct MidPhaseCase {
  const char* name;
  std::function<void(Probe&)> remove;
};

class RemovedMidPhase : public CoreTest, public ::testing::WithParamInterface<MidPhaseCase> {};

TEST_P(RemovedMidPhase, GetsNoFurtherHooksThatFrameAndLeavesTheOthersRunning) {
  Probe* a = MakeProbe("A");
  std::vector<Probe*> later;
  for (const char* n : {"B", "C", "D", "E"}) later.push_back(MakeProbe(n));
  Probe* last = MakeProbe("Z");
  Pump();
  a->onUpdate = [&](Probe& self) {
    // Takes them out as B, D, C, neither first to last nor last to first, while the Update phase
    // stands at A. A walk that shifted its place on each removal would skip E or Z or run one
    // twice.
    for (Probe* p : {later[0], later[2], later[1]}) GetParam().remove(*p);
    self.onUpdate = nullptr;
  };
  Trace().clear();
  Pump();
  // Looks in the trace by name, because in the DestroyedImmediately case the pointers to B, C and
  // D no longer lead to live probes. Only E and Z may still be read through theirs.
  for (const char* n : {"B", "C", "D"}) EXPECT_EQ(TraceCount(std::string(n) + ".Update"), 0) << n;
  EXPECT_EQ(TraceCount("E.Update"), 1);
  EXPECT_EQ(TraceCount("Z.Update"), 1);
  Pump(2);
  // One frame before the removal, the frame of the removal and two after it make four.
  EXPECT_EQ(last->updates, 4);
  EXPECT_EQ(later[3]->updates, 4);
  EXPECT_EQ(a->updates, 4);
}

INSTANTIATE_TEST_SUITE_P(
    Destroy, RemovedMidPhase,
    ::testing::Values(MidPhaseCase{"Disabled", [](Probe& p) { p.SetEnabled(false); }},
                      MidPhaseCase{"Deactivated", [](Probe& p) { p.GetGameObject().SetActive(false); }},
                      MidPhaseCase{"DestroyedImmediately", [](Probe& p) { DestroyImmediate(&p.GetGameObject()); }}),
    [](const auto& i) { return std::string(i.param.name); });

TEST_F(CoreTest, EnabledThenDisabledInOnePhaseStaysOff) {
  Probe* a = MakeProbe("A");
  Probe* b = MakeProbe("B");
  Pump();
  b->SetEnabled(false);
  a->onUpdate = [b](Probe& self) {
    b->SetEnabled(true);
    // Takes back the enable of the line above before B has had a turn. If the phase kept that
    // enable as pending, B would go on running while disabled.
    b->SetEnabled(false);
    self.onUpdate = nullptr;
  };
  Pump(3);
  // The one update is from the first frame, before B was disabled.
  EXPECT_EQ(b->updates, 1);
  EXPECT_EQ(b->fixedUpdates, 1);
}

TEST_F(CoreTest, EnabledThenDestroyedInOnePhaseLeavesNothingBehind) {
  Probe* a = MakeProbe("A");
  Probe* b = MakeProbe("B");
  Pump();
  b->SetEnabled(false);
  a->onUpdate = [b](Probe& self) {
    b->SetEnabled(true);
    // From here on b must not be used, so the checks below look only at the object count and at A.
    DestroyImmediate(&b->GetGameObject());
    self.onUpdate = nullptr;
  };
  Pump(3);  // the sanitizers catch a stale entry in the update list
  EXPECT_EQ(eng.Objects().size(), 1u);
  EXPECT_EQ(a->updates, 4);
}

TEST_F(CoreTest, ObjectsCreatedInOnDestroyDuringTeardownAreSafe) {
  {
    Engine local;
    Time::SetFixedDeltaTime(kDt);
    for (int i = 0; i < 40; ++i) {
      Probe* p = MakeProbe("p" + std::to_string(i));
      // The new object carries no probe, so it writes no trace line and creates nothing further
      // when it goes in its turn. Forty of them make the object list grow again and again while
      // teardown is still walking it.
      p->onDestroy = [](Probe&) { Make("debris"); };
    }
    local.Step(kDt);
  }  // engine teardown: each OnDestroy creates an object while the list is walked
  // The last probe made still gets its callback, and just once, so the walk neither broke off
  // early nor started over.
  EXPECT_EQ(TraceCount("p39.OnDestroy"), 1);
}

}  // namespace
}  // namespace coretest
