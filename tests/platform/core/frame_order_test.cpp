// The order of one Step(dt), as documented in platform/core/engine.h.
#include <cmath>

#include "tests/platform/core/core_fixture.h"

namespace coretest {
namespace {

using namespace engine;

// Runs whole frames through Pump and compares the recorded hook calls with the order, or the
// number of physics steps, each test expects. Recorder and Ordered write service callbacks into
// the same trace that probes write to, so one list shows how services and components interleave.
// Director makes a destroy, an invoke and a scene load all fall in one frame. Tests about a
// running frame pump once first, so that Start calls are over, and clear the trace before the
// frame they check.
class Recorder : public EngineService {
 public:
  explicit Recorder(Engine&) {}
  void OnFrameStart() override { Note("svc.FrameStart"); }
  void OnPhysicsStep(float dt) override {
    Note("svc.Physics");
    // Kept so a test can tell that services receive the fixed step (0.125) and not the frame's own
    // 0.25.
    lastFixed = dt;
  }
  void OnAfterUpdate() override { Note("svc.AfterUpdate"); }
  void OnTweens() override { Note("svc.Tweens"); }
  void OnAfterLateUpdate() override { Note("svc.AfterLateUpdate"); }
  void OnEndOfFrame() override { Note("svc.EndOfFrame"); }
  void OnSceneLoaded(int index) override { Note("svc.SceneLoaded " + std::to_string(index)); }
  void OnObjectDestroyed(GameObject& o) override { Note("svc.Destroyed " + o.Name()); }
  float lastFixed = 0.0f;
};

// Sits after A's probe: on cue it destroys, invokes, and asks for a scene load.
class Director : public Component {
 public:
  // Invoke takes its target as a string, so "Ping" has to be in the method table for the call in
  // Update to find it.
  static void RegisterMethods(MethodTable& t) { t.Add("Ping", &Director::Ping); }
  bool cue = false;
  Handle<GameObject> victim;

  // Started in the warm-up frame, so in the traced frame the routine is already waiting at
  // NextFrame and notes exactly one line.
  void Start() override { StartCoroutine(Ticker()); }
  void Update() override {
    if (!cue) return;
    cue = false;
    // None of these three requests acts here. V still gets its Update, LateUpdate and OnGUI in
    // this frame, Ping runs after the coroutines, and the load comes after the deferred destroys.
    Destroy(victim.Get());
    Invoke("Ping", 0.0f);
    SceneManager::LoadScene(1);
  }
  void Ping() { Note("A.Ping"); }
  Routine Ticker() {
    for (;;) {
      co_await NextFrame();
      Note("A.routine");
    }
  }
};

TEST_F(CoreTest, OneFrameRunsEveryPhaseInTheDocumentedOrder) {
  Time::SetFixedDeltaTime(0.125f);  // two physics steps per 0.25 s frame
  eng.Service<Recorder>();
  SceneManager::Register(1, "Next", [] { MakeProbe("N"); });
  SceneManager::AddSceneLoaded([](const SceneInfo&, LoadSceneMode) { Note("sceneLoaded"); });

  Probe* a = MakeProbe("A");
  auto* director = a->GetGameObject().AddComponent<Director>();
  Probe* b = MakeProbe("B");
  Probe* v = MakeProbe("V");
  MakeProbe("Old");
  // A and B survive the load of scene 1. Old is not marked and goes with its scene; V is not
  // marked either, but its own Destroy takes effect before the load does.
  DontDestroyOnLoad(&a->GetGameObject());
  DontDestroyOnLoad(&b->GetGameObject());
  director->victim = &v->GetGameObject();

  Pump();  // Starts
  Trace().clear();
  director->cue = true;
  Pump();

  // The whole trace is compared, so an extra or missing call fails as surely as a misplaced one. N
  // wakes at the end of the frame and therefore has no Start here.
  const std::vector<std::string> expected = {
      "svc.FrameStart",
      "A.FixedUpdate", "B.FixedUpdate", "V.FixedUpdate", "Old.FixedUpdate", "svc.Physics",
      "A.FixedUpdate", "B.FixedUpdate", "V.FixedUpdate", "Old.FixedUpdate", "svc.Physics",
      "A.Update", "B.Update", "V.Update", "Old.Update",
      "svc.AfterUpdate",
      "A.routine",
      "A.Ping",
      "svc.Tweens",
      "A.LateUpdate", "B.LateUpdate", "V.LateUpdate", "Old.LateUpdate",
      "svc.AfterLateUpdate",
      "A.OnGUI", "B.OnGUI", "V.OnGUI", "Old.OnGUI",
      // deferred destroys
      "V.OnDisable", "V.OnDestroy", "svc.Destroyed V",
      // the requested load: the old scene goes before the new one wakes
      "Old.OnDisable", "Old.OnDestroy", "svc.Destroyed Old",
      "N.Awake", "N.OnEnable",
      "svc.SceneLoaded 1", "sceneLoaded",
      "svc.EndOfFrame",
  };
  EXPECT_EQ(Trace(), expected);
  EXPECT_EQ(eng.Service<Recorder>().lastFixed, 0.125f);
}

TEST_F(CoreTest, StartsRunBeforeTheFirstPhysicsStepOfTheFrame) {
  eng.Service<Recorder>();
  MakeProbe("A");
  MakeProbe("B");
  // Drops the Awake and OnEnable lines that MakeProbe has already produced.
  Trace().clear();
  Pump();
  // Only the first six lines are compared, so what follows the first physics step does not matter
  // here.
  const std::vector<std::string> head(Trace().begin(), Trace().begin() + 6);
  EXPECT_EQ(head, (std::vector<std::string>{"svc.FrameStart", "A.Start", "B.Start", "A.FixedUpdate", "B.FixedUpdate",
                                            "svc.Physics"}));
}

// One row of settings with the steps expected in each frame. The length of stepsPerFrame also sets
// how many frames are pumped.
struct StepCase {
  const char* name;
  float timeScale;
  float fixedStep;
  float dt;
  std::vector<int> stepsPerFrame;
};

class PhysicsStepCount : public CoreTest, public ::testing::WithParamInterface<StepCase> {};

// Each frame adds dt times the time scale to what was left over, and as many whole fixed steps run
// as fit. Components and services are counted separately and must agree.
TEST_P(PhysicsStepCount, IsFloorOfAccumulatedOverFixedStep) {
  const StepCase& c = GetParam();
  Time::SetTimeScale(c.timeScale);
  Time::SetFixedDeltaTime(c.fixedStep);
  eng.Service<Recorder>();
  Probe* p = MakeProbe("P");
  std::vector<int> fixedUpdates, physicsSteps;
  for (size_t i = 0; i < c.stepsPerFrame.size(); ++i) {
    // The probe's counter runs on through all frames, so the steps of one frame are the
    // difference; the trace is cleared each time instead.
    int before = p->fixedUpdates;
    Trace().clear();
    Pump(1, c.dt);
    fixedUpdates.push_back(p->fixedUpdates - before);
    physicsSteps.push_back(TraceCount("svc.Physics"));
  }
  EXPECT_EQ(fixedUpdates, c.stepsPerFrame);
  EXPECT_EQ(physicsSteps, c.stepsPerFrame);
}

// In RemainderCarries, 0.375 gives one step of 0.25 and leaves 0.125; the next frame makes 0.5,
// which gives two and leaves nothing, hence 1, 2, 1, 2. HalfSpeed adds 0.125 a frame, so every
// second frame steps. A zero or negative fixed step must give no steps at all. In the last row
// 0.02 has no exact float value, yet no frame may skip or double a step.
INSTANTIATE_TEST_SUITE_P(
    Frames, PhysicsStepCount,
    ::testing::Values(StepCase{"OneFrameTwoSteps", 1.0f, 0.25f, 0.5f, {2, 2, 2}},
                      StepCase{"RemainderCarries", 1.0f, 0.25f, 0.375f, {1, 2, 1, 2}},
                      StepCase{"ShortFramesWait", 1.0f, 0.5f, 0.125f, {0, 0, 0, 1, 0, 0, 0, 1}},
                      StepCase{"DoubleSpeed", 2.0f, 0.25f, 0.25f, {2, 2, 2}},
                      StepCase{"HalfSpeed", 0.5f, 0.25f, 0.25f, {0, 1, 0, 1}},
                      StepCase{"TimeScaleZero", 0.0f, 0.25f, 0.25f, {0, 0, 0}},
                      StepCase{"FixedStepZero", 1.0f, 0.0f, 0.25f, {0, 0, 0}},
                      StepCase{"FixedStepNegative", 1.0f, -0.02f, 0.25f, {0, 0, 0}},
                      StepCase{"FiftyHertzAtFiftyHertz", 1.0f, 0.02f, 0.02f, std::vector<int>(50, 1)}),
    [](const ::testing::TestParamInfo<StepCase>& i) { return std::string(i.param.name); });

TEST_F(CoreTest, SixtyFramesOfASixtiethGiveFiftyStepsOfAFiftieth) {
  Time::SetFixedDeltaTime(0.02f);
  Probe* p = MakeProbe("P");
  // One second in total, and 1 / 0.02 = 50. Neither 1/60 nor 0.02 is exact in a float, so a sum
  // that rounding left just short would show up as 49.
  Pump(60, 1.0f / 60.0f);
  EXPECT_EQ(p->fixedUpdates, 50);
}

TEST_F(CoreTest, StepsPausedByTimeScaleZeroResumeWithTheCarriedRemainder) {
  Time::SetFixedDeltaTime(0.25f);
  Probe* p = MakeProbe("P");
  Pump(1, 0.375f);  // 1 step, 0.125 carried
  Time::SetTimeScale(0.0f);
  // At scale zero these frames add nothing, and they must not discard the 0.125 already carried
  // either.
  Pump(4, 0.375f);
  EXPECT_EQ(p->fixedUpdates, 1);
  Time::SetTimeScale(1.0f);
  Pump(1, 0.125f);  // 0.125 + 0.125 = one more step
  EXPECT_EQ(p->fixedUpdates, 2);
}

TEST_F(CoreTest, DeltaTimeInsideFixedUpdateIsTheFixedStep) {
  Time::SetFixedDeltaTime(0.125f);
  Time::SetTimeScale(2.0f);
  Probe* p = MakeProbe("P");
  float updateDelta = -1.0f;
  // Each flag starts at the opposite of its expected value, so a callback that never ran fails the
  // test.
  bool fixedFlag = false, updateFlag = true;
  p->onFixedUpdate = [&](Probe&) { fixedFlag = Time::InFixedStep(); };
  p->onUpdate = [&](Probe&) {
    updateDelta = Time::DeltaTime();
    updateFlag = Time::InFixedStep();
  };
  Pump(1, 0.25f);
  // The frame is scaled to 0.25 * 2 = 0.5, which holds four steps of 0.125. Update sees the scaled
  // 0.5, while the fixed step itself is not scaled.
  EXPECT_EQ(p->fixedUpdates, 4);
  EXPECT_EQ(p->seenDelta, 0.125f);
  EXPECT_EQ(updateDelta, 0.5f);
  EXPECT_TRUE(fixedFlag);
  EXPECT_FALSE(updateFlag);
}

TEST_F(CoreTest, GameTimeInsideFixedUpdateAdvancesByTheFixedStep) {
  Time::SetFixedDeltaTime(0.125f);
  Probe* p = MakeProbe("P");
  std::vector<float> fixedTimes;
  p->onFixedUpdate = [&](Probe&) { fixedTimes.push_back(Time::GameTime()); };
  Pump(2, 0.25f);
  // Two steps in each of two frames. Every step sees the time at its own end, so the first reads
  // 0.125 and not 0.
  EXPECT_EQ(fixedTimes, (std::vector<float>{0.125f, 0.25f, 0.375f, 0.5f}));
  EXPECT_EQ(Time::GameTime(), 0.5f);
}

TEST_F(CoreTest, PhasesRunObjectsInCreationOrderAndComponentsInAddOrder) {
  GameObject* first = Make("first");
  first->AddComponent<Probe>("first.a");
  GameObject* second = Make("second");
  second->AddComponent<Probe>("second.a");
  GameObject* third = Make("third");
  third->AddComponent<Probe>("third.a");
  // Added later and reparented: neither moves an object or component in the order.
  first->AddComponent<Probe>("first.b");
  third->GetTransform().SetParent(&second->GetTransform());
  // The hierarchy is now second, third, first from the top down, the reverse of what creation
  // order would suggest for first.
  first->GetTransform().SetParent(&third->GetTransform());
  Pump();
  Trace().clear();
  Pump();
  // The leading dot matters: without it "Update" would also match the FixedUpdate and LateUpdate
  // lines.
  for (const char* hook : {".FixedUpdate", ".Update", ".LateUpdate", ".OnGUI"}) {
    std::vector<std::string> got;
    for (const auto& l : Trace())
      if (l.ends_with(hook)) got.push_back(l.substr(0, l.size() - std::string_view(hook).size()));
    EXPECT_EQ(got, (std::vector<std::string>{"first.a", "first.b", "second.a", "third.a"})) << hook;
  }
}

// Each value of kOrder makes a distinct type, so the engine can hold several of these services
// side by side.
template <int kOrder>
class Ordered : public EngineService {
 public:
  explicit Ordered(Engine&) {}
  int Order() const override { return kOrder; }
  void OnFrameStart() override { Note("svc" + std::to_string(kOrder)); }
};

TEST_F(CoreTest, ServicesAtOnePointOfTheFrameRunLowestOrderFirst) {
  // Requested as 5, -5, 0, so neither the order of requests nor its reverse gives the expected -5,
  // 0, 5.
  eng.Service<Ordered<5>>();
  eng.Service<Ordered<-5>>();
  eng.Service<Ordered<0>>();
  EXPECT_EQ(&eng.Service<Ordered<5>>(), eng.FindService<Ordered<5>>());  // one of each
  // FindService only looks: a service nobody has asked for through Service stays absent.
  EXPECT_EQ(eng.FindService<Recorder>(), nullptr);
  Pump();
  EXPECT_EQ(Trace(), (std::vector<std::string>{"svc-5", "svc0", "svc5"}));
}

TEST_F(CoreTest, SomethingEnabledDuringAPhaseJoinsItFromTheNextFrame) {
  Probe* a = MakeProbe("A");
  Probe* b = MakeProbe("B");
  Pump();  // both started
  b->SetEnabled(false);
  a->onUpdate = [b](Probe& self) {
    // B comes after A in the order, so its turn in this phase is still ahead; it must be passed
    // over all the same, although OnEnable runs at once.
    b->SetEnabled(true);
    self.onUpdate = nullptr;
  };
  Trace().clear();
  Pump();
  EXPECT_EQ(TraceOf({"B.Update", "B.OnEnable"}), (std::vector<std::string>{"B.OnEnable"}));
  Trace().clear();
  Pump();
  EXPECT_EQ(TraceCount("B.Update"), 1);
}

}  // namespace
}  // namespace coretest
