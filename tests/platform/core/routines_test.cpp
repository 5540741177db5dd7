// Routines: what each wait waits for, starting by name, stopping, and ending with
// their object.
#include <memory>

#include "tests/platform/core/core_fixture.h"

namespace coretest {
namespace {

using namespace engine;
using Lines = std::vector<std::string>;

// Checks when coroutines resume, in what order, and what ends them. Runner offers one routine for
// each kind of wait, and each notes a line around its waits, so the trace shows which steps ran. A
// test starts a routine, which runs at once to its first wait, then steps frames with Pump and
// reads or counts the lines. Counts therefore include the step taken at the start as well as one
// for each frame that follows. The flag and op members let a test release a wait from outside.
class Runner : public Component {
 public:
  static void RegisterMethods(MethodTable& t) {
    // Only these two can be started by a string name; the other routines are called directly and
    // the result is handed to StartCoroutine.
    t.Add("Countdown", &Runner::Countdown);
    t.Add("CountFrom", &Runner::CountFrom);
  }

  bool flag = false;
  std::shared_ptr<AsyncOperation> op;

  void Say(const std::string& what) { Note(Name() + "." + what); }

  // The routine waits n times, so "done" comes in the nth frame after the start.
  Routine Frames(int n) {
    for (int i = 0; i < n; ++i) {
      Say("frame " + std::to_string(i));
      co_await NextFrame();
    }
    Say("done");
  }
  Routine Seconds(float s) {
    co_await WaitForSeconds(s);
    Say("seconds");
  }
  Routine Realtime(float s) {
    co_await WaitForSecondsRealtime(s);
    Say("realtime");
  }
  Routine Until() {
    // The predicate reads the flag through this each time it is tested, so a change made by the
    // test between frames is seen.
    co_await WaitUntil([this] { return flag; });
    Say("until");
  }
  Routine While() {
    co_await WaitWhile([this] { return flag; });
    Say("while");
  }
  Routine EmptyPredicate(bool until) {
    // Both branches of the conditional must convert to one common type, which lets a single
    // co_await serve both kinds of wait.
    co_await (until ? WaitUntil(nullptr) : WaitWhile(nullptr));
    Say("empty");
  }
  Routine Operation() {
    co_await WaitFor(op);
    Say("operation");
  }
  // Waits on the operation, then on the predicate, then on frames.
  Routine HoldThenFrames(std::function<bool()> ready) {
    co_await WaitFor(op);
    // Moving the predicate into the wait keeps the routine's own parameter from holding a second
    // copy, which would outlive the wait.
    co_await WaitUntil(std::move(ready));
    // The routine never ends by itself, so whatever is released was let go by the wait and not by
    // the routine being destroyed.
    for (;;) co_await NextFrame();
  }
  Routine Child() {
    Say("child 0");
    co_await NextFrame();
    Say("child 1");
  }
  Routine Parent() {
    Say("parent 0");
    // Awaiting the child suspends this routine until the child has ended, across as many frames as
    // that takes.
    co_await Child();
    Say("parent 1");
  }
  Routine StartLater() {
    co_await NextFrame();
    // Started this way, Frames runs on its own beside this routine; the Parent awaited next holds
    // this one up.
    StartCoroutine(Frames(2));
    co_await Parent();
  }
  Routine Countdown() {
    for (int i = 3; i > 0; --i) {
      Say("count " + std::to_string(i));
      co_await NextFrame();
    }
  }
  Routine CountFrom(int from) {
    for (int i = from; i > 0; --i) {
      Say("from " + std::to_string(i));
      co_await NextFrame();
    }
  }
  // The tag is taken by value so that it lives in the coroutine's frame. A reference to the
  // caller's temporary would dangle after the first wait.
  Routine Forever(std::string tag) {
    for (;;) {
      Say(tag);
      co_await NextFrame();
    }
  }
  Routine DeactivateSelf() {
    co_await NextFrame();
    GetGameObject().SetActive(false);
    Say("after deactivate");  // runs on to its next wait, then ends
    co_await NextFrame();
    Say("never");
  }
};

class RoutineTest : public CoreTest {
 protected:
  Runner* r = Make("r")->AddComponent<Runner>();
};

TEST_F(RoutineTest, RunsAtOnceToItsFirstWaitThenOneStepPerFrame) {
  r->StartCoroutine(r->Frames(2));
  // No frame has run yet, so this first line comes from StartCoroutine itself.
  EXPECT_EQ(Trace(), (Lines{"r.frame 0"}));
  Pump();
  EXPECT_EQ(Trace(), (Lines{"r.frame 0", "r.frame 1"}));
  Pump();
  EXPECT_EQ(Trace().back(), "r.done");
  EXPECT_EQ(eng.RunningRoutineCount(), 0u);
}

TEST_F(RoutineTest, ARoutineStartedInUpdateWaitsForTheNextFrame) {
  Probe* p = r->GetGameObject().AddComponent<Probe>();
  Pump();
  p->onUpdate = [this](Probe& self) {
    r->StartCoroutine(r->Frames(1));
    self.onUpdate = nullptr;
  };
  Trace().clear();
  Pump();
  // The routine ran to its first wait inside the update but was not resumed later in the same
  // frame.
  EXPECT_EQ(TraceOf({"r.frame", "r.done"}), (Lines{"r.frame 0"}));
  Trace().clear();
  Pump();
  // In the next frame the update comes first and the routine resumes after it.
  EXPECT_EQ(TraceOf({"r.frame", "r.done", "r.Update"}), (Lines{"r.Update", "r.done"}));
}

TEST_F(RoutineTest, ARoutineStartedInTheRoutinePhaseWaitsForTheNextFrame) {
  r->StartCoroutine(r->StartLater());
  Pump();
  // The first frame resumes StartLater, which starts Frames and Parent. Both run to their first
  // wait, and neither gets a second step in that frame.
  EXPECT_EQ(Trace(), (Lines{"r.frame 0", "r.parent 0", "r.child 0"}));
  Pump();
  EXPECT_EQ(Trace(), (Lines{"r.frame 0", "r.parent 0", "r.child 0", "r.frame 1", "r.child 1"}));
}

struct SecondsCase {
  const char* name;
  bool realtime;
  float timeScale;
  float seconds;
  int frame;  // the frame it resumes in
  // Rows that give no step use the fixture's own, so the frame numbers in those rows depend on it.
  float dt = CoreTest::kDt;
};

class RoutineSeconds : public RoutineTest, public ::testing::WithParamInterface<SecondsCase> {};

TEST_P(RoutineSeconds, ResumesOnceTheClockReachesTheWait) {
  const SecondsCase& c = GetParam();
  Time::SetTimeScale(c.timeScale);
  r->StartCoroutine(c.realtime ? r->Realtime(c.seconds) : r->Seconds(c.seconds));
  const std::string line = c.realtime ? "r.realtime" : "r.seconds";
  // Stopping one frame short and then adding one pins the exact frame. For a wait of zero the
  // first call runs no frames, and the wait still lasts until the next.
  Pump(c.frame - 1, c.dt);
  EXPECT_EQ(TraceCount(line), 0);
  Pump(1, c.dt);
  EXPECT_EQ(TraceCount(line), 1);
}

// The frame numbers fit a default step of 0.25: at half speed each frame adds 0.125 of scaled
// time, so 1 second takes 8 frames. The rows at 0.1 expect three steps to reach 0.3, although
// float sums of 0.1 need not equal 0.3 exactly.
INSTANTIATE_TEST_SUITE_P(Routines, RoutineSeconds,
                         ::testing::Values(SecondsCase{"Scaled", false, 1.0f, 1.0f, 4},
                                           SecondsCase{"ScaledAtHalfSpeed", false, 0.5f, 1.0f, 8},
                                           SecondsCase{"ScaledAtDoubleSpeed", false, 2.0f, 1.0f, 2},
                                           SecondsCase{"ZeroStillWaitsAFrame", false, 1.0f, 0.0f, 1},
                                           SecondsCase{"Realtime", true, 1.0f, 1.0f, 4},
                                           SecondsCase{"RealtimeIgnoresHalfSpeed", true, 0.5f, 1.0f, 4},
                                           SecondsCase{"RealtimeWhileStopped", true, 0.0f, 0.75f, 3},
                                           SecondsCase{"ThreeTenthsAtTenHertz", false, 1.0f, 0.3f, 3, 0.1f},
                                           SecondsCase{"RealtimeThreeTenthsAtTenHertz", true, 1.0f, 0.3f, 3, 0.1f}),
                         [](const auto& i) { return std::string(i.param.name); });

TEST_F(RoutineTest, ScaledWaitsHoldWhileTimeIsStopped) {
  Time::SetTimeScale(0.0f);
  r->StartCoroutine(r->Seconds(0.25f));
  // At a scale of zero the scaled clock gains nothing however many frames pass; a single frame at
  // normal speed is then enough.
  Pump(10);
  EXPECT_EQ(TraceCount("r.seconds"), 0);
  Time::SetTimeScale(1.0f);
  Pump();
  EXPECT_EQ(TraceCount("r.seconds"), 1);
}

TEST_F(RoutineTest, WaitUntilAndWaitWhileTestTheirPredicateEachFrame) {
  r->StartCoroutine(r->Until());
  Pump(3);
  EXPECT_EQ(TraceCount("r.until"), 0);
  // Raising the flag before While starts lets one change release the first routine and hold the
  // second.
  r->flag = true;
  r->StartCoroutine(r->While());
  Pump();
  EXPECT_EQ(TraceCount("r.until"), 1);
  EXPECT_EQ(TraceCount("r.while"), 0);
  r->flag = false;
  Pump();
  EXPECT_EQ(TraceCount("r.while"), 1);
}

TEST_F(RoutineTest, AnEmptyPredicateHoldsNothingBack) {
  r->StartCoroutine(r->EmptyPredicate(true));
  // With no predicate neither wait holds, whichever way it would have read the answer. Calling an
  // empty std::function would throw instead.
  r->StartCoroutine(r->EmptyPredicate(false));
  Pump();
  EXPECT_EQ(TraceCount("r.empty"), 2);
}

TEST_F(RoutineTest, WaitForResumesTheFrameAfterTheOperationFinishes) {
  r->op = std::make_shared<AsyncOperation>();
  r->StartCoroutine(r->Operation());
  Pump(3);
  EXPECT_EQ(TraceCount("r.operation"), 0);
  // The operation finishes between frames, so the routine learns of it only in the next one.
  r->op->Finish();
  Pump();
  EXPECT_EQ(TraceCount("r.operation"), 1);
}

TEST_F(RoutineTest, AWaitLetsGoOfWhatItHeldOnceItIsOver) {
  r->op = std::make_shared<AsyncOperation>();
  // The weak pointers watch the two objects without keeping them alive.
  std::weak_ptr<AsyncOperation> op = r->op;
  auto token = std::make_shared<int>(1);
  std::weak_ptr<int> held = token;
  // Moving the token into the lambda leaves the predicate as its only owner. The predicate is true
  // from the start, so its wait ends at the first test.
  r->StartCoroutine(r->HoldThenFrames([token = std::move(token)] { return token != nullptr; }));
  r->op->Finish();
  r->op.reset();
  // The test has dropped its own pointer, so what keeps the operation alive is the routine, which
  // has not been resumed yet.
  EXPECT_FALSE(op.expired());
  // Each frame ends one wait: the first lets go of the operation while the predicate is still
  // held, the second lets go of the predicate.
  Pump();
  EXPECT_TRUE(op.expired());
  EXPECT_FALSE(held.expired());
  Pump();
  EXPECT_TRUE(held.expired());
}

TEST_F(RoutineTest, ANestedRoutineRunsToItsEndBeforeTheParentGoesOn) {
  r->StartCoroutine(r->Parent());
  EXPECT_EQ(Trace(), (Lines{"r.parent 0", "r.child 0"}));
  Pump(3);
  EXPECT_EQ(Trace(), (Lines{"r.parent 0", "r.child 0", "r.child 1", "r.parent 1"}));
  EXPECT_EQ(eng.RunningRoutineCount(), 0u);
}

TEST_F(RoutineTest, StopAllEndsANestedRoutineAndItsParent) {
  r->StartCoroutine(r->Parent());
  // Neither "child 1" nor "parent 1" may follow, so the waiting parent must not go on as though
  // its child had ended normally.
  r->StopAllCoroutines();
  Pump(3);
  EXPECT_EQ(Trace(), (Lines{"r.parent 0", "r.child 0"}));
}

TEST_F(RoutineTest, StartsByRegisteredNameWithOrWithoutAnArgument) {
  r->StartCoroutine("Countdown");
  r->StartCoroutine("CountFrom", 2);
  Pump(3);
  // Each frame steps the routines in the order they were started, so the lines alternate.
  // CountFrom began at 2 and ends first, which leaves the last count alone.
  EXPECT_EQ(Trace(), (Lines{"r.count 3", "r.from 2", "r.count 2", "r.from 1", "r.count 1"}));
  EXPECT_FALSE(log.ContainsPart("couldn't"));
}

TEST_F(RoutineTest, AnUnregisteredRoutineNameLogsAnError) {
  // An id of 0 means that no routine was started.
  EXPECT_EQ(r->StartCoroutine("Nope"), 0u);
  EXPECT_TRUE(log.Contains("Coroutine 'Nope' couldn't be started!"));
}

TEST_F(RoutineTest, StopByNameEndsOnlyThatName) {
  r->StartCoroutine("Countdown");
  r->StartCoroutine(r->Forever("other"));
  r->StopCoroutine("Countdown");
  Pump(2);
  EXPECT_EQ(TraceCount("r.count 2"), 0);
  // The three are the line at the start and one for each of the two frames.
  EXPECT_EQ(TraceCount("r.other"), 3);
}

TEST_F(RoutineTest, StopByIdEndsOnlyThatRoutine) {
  RoutineId a = r->StartCoroutine(r->Forever("a"));
  RoutineId b = r->StartCoroutine(r->Forever("b"));
  EXPECT_NE(a, 0u);
  EXPECT_NE(a, b);
  Pump();
  r->StopCoroutine(a);
  Pump(2);
  // Routine a has its start and one frame. Routine b goes on for two more and so reaches four.
  EXPECT_EQ(TraceCount("r.a"), 2);
  EXPECT_EQ(TraceCount("r.b"), 4);
  EXPECT_EQ(eng.RunningRoutineCount(), 1u);
}

TEST_F(RoutineTest, AnotherComponentCannotStopARoutineById) {
  auto* other = r->GetGameObject().AddComponent<Runner>();
  RoutineId a = r->StartCoroutine(r->Forever("a"));
  // Both components sit on the same object, so the id must be tied to the component that started
  // it and not just to the object.
  other->StopCoroutine(a);
  Pump();
  EXPECT_EQ(TraceCount("r.a"), 2);
}

TEST_F(RoutineTest, StopAllLeavesOtherComponentsRoutines) {
  auto* other = Make("o")->AddComponent<Runner>();
  r->StartCoroutine(r->Forever("a"));
  other->StartCoroutine(other->Forever("b"));
  r->StopAllCoroutines();
  Pump(2);
  EXPECT_EQ(TraceCount("r.a"), 1);
  EXPECT_EQ(TraceCount("o.b"), 3);
}

TEST_F(RoutineTest, DeactivatingTheObjectEndsItsRoutinesForGood) {
  r->StartCoroutine(r->Forever("a"));
  Pump();
  r->GetGameObject().SetActive(false);
  Pump();
  // Activating the object again does not bring its routines back; the count stays at the start and
  // the one frame before.
  r->GetGameObject().SetActive(true);
  Pump(2);
  EXPECT_EQ(TraceCount("r.a"), 2);
  EXPECT_EQ(eng.RunningRoutineCount(), 0u);
}

TEST_F(RoutineTest, DeactivatingAParentEndsTheChildsRoutines) {
  GameObject* parent = Make("parent");
  auto* child = Make("child", &parent->GetTransform())->AddComponent<Runner>();
  child->StartCoroutine(child->Forever("a"));
  // The child itself was not switched off, but it is inactive through its parent, and that alone
  // ends its routine.
  parent->SetActive(false);
  Pump(2);
  EXPECT_EQ(TraceCount("child.a"), 1);
}

TEST_F(RoutineTest, ARoutineThatDeactivatesItsObjectEndsAtItsNextWait) {
  r->StartCoroutine(r->DeactivateSelf());
  Pump(3);
  // "never" is missing although frames went by, so the routine ended at the wait after it switched
  // its object off.
  EXPECT_EQ(Trace(), (Lines{"r.after deactivate"}));
}

TEST_F(RoutineTest, DisablingTheComponentLeavesItsRoutinesRunning) {
  r->StartCoroutine(r->Forever("a"));
  // Unlike deactivating the object, disabling the component leaves the routine stepping: one line
  // at the start and one in each frame.
  r->SetEnabled(false);
  Pump(2);
  EXPECT_EQ(TraceCount("r.a"), 3);
}

TEST_F(RoutineTest, DestroyingTheObjectEndsItsRoutinesAtTheEndOfTheFrame) {
  r->StartCoroutine(r->Forever("a"));
  Destroy(&r->GetGameObject());
  Pump(3);
  EXPECT_EQ(TraceCount("r.a"), 2);  // the start, and the frame it was destroyed in
  EXPECT_EQ(eng.RunningRoutineCount(), 0u);
}

TEST_F(RoutineTest, DestroyingTheComponentEndsItsRoutines) {
  r->StartCoroutine(r->Forever("a"));
  // The object stays, and the component lasts until the frame ends, so its routine still gets that
  // frame's step.
  Destroy(r);
  Pump(3);
  EXPECT_EQ(TraceCount("r.a"), 2);
  EXPECT_EQ(eng.RunningRoutineCount(), 0u);
}

TEST_F(RoutineTest, ARoutineCannotStartOnAnInactiveObject) {
  r->GetGameObject().SetActive(false);
  // Calling Forever only creates the Routine. Its body has not run, so refusing the start leaves
  // no line at all, and activating the object later does not start it.
  EXPECT_EQ(r->StartCoroutine(r->Forever("a")), 0u);
  EXPECT_TRUE(log.Contains("Coroutine couldn't be started because the the game object 'r' is inactive!"));
  r->GetGameObject().SetActive(true);
  Pump();
  EXPECT_EQ(TraceCount("r.a"), 0);
}

}  // namespace
}  // namespace coretest
