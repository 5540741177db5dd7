// Delayed calls by registered name: Invoke, InvokeRepeating, CancelInvoke, IsInvoking.
#include "tests/platform/core/core_fixture.h"

namespace coretest {
namespace {

using namespace engine;
using Lines = std::vector<std::string>;

// Schedules calls by name on a component, pumps frames of known length and checks on which frame
// and in which phase each call runs. The component lists its callable methods in a MethodTable,
// and each of them leaves a count, a frame number or a trace line that the tests read back. Where
// the phase matters, a Rig puts a Probe on the same object, so that its Update and LateUpdate
// lines frame the call in the shared trace. Due times are in game time, so both the frame length
// and the time scale decide when a call comes.
class Caller : public Component {
 public:
  static void RegisterMethods(MethodTable& t) {
    t.Add("Upgradeup", &Caller::Upgradeup);
    t.Add("Tick", &Caller::Tick);
    t.Add("StopTicking", &Caller::StopTicking);
    t.Add("Again", &Caller::Again);
  }
  int upgrades = 0;
  int ticks = 0;
  std::vector<uint64_t> tickFrames;
  // Starts true, so the false a test expects can only come from a call that really ran and asked.
  bool invokingDuringCall = true;

  void Upgradeup() {
    ++upgrades;
    invokingDuringCall = IsInvoking("Upgradeup");
    Note(Name() + ".Upgradeup");
  }
  void Tick() {
    ++ticks;
    tickFrames.push_back(Time::FrameCount());
    Note(Name() + ".Tick");
  }
  void StopTicking() { CancelInvoke("Tick"); }
  void Again() {
    Note(Name() + ".Again");
    // Runs inside the delayed-call phase, so this asks for a call that is due at once while that
    // phase is still being served.
    Invoke("Upgradeup", 0.0f);
  }
};

// Inherits its base's registered names.
class DerivedCaller : public Caller {};

// A probe and a caller on one object, so the trace shows the phase a call runs in.
struct Rig {
  Probe* probe;
  Caller* caller;
};
Rig MakeRig(const std::string& name) {
  GameObject* o = GameObject::Create(name);
  // A braced list is evaluated left to right, so the probe is added before the caller.
  return {o->AddComponent<Probe>(), o->AddComponent<Caller>()};
}

struct DueCase {
  const char* name;
  float delay;
  float dt;
  float timeScale;
  int firstFrame;  // the frame whose game time first reaches the delay
};

class InvokeDue : public CoreTest, public ::testing::WithParamInterface<DueCase> {};

TEST_P(InvokeDue, FiresOnTheFirstFrameWhoseGameTimeReachesIt) {
  const DueCase& c = GetParam();
  Time::SetTimeScale(c.timeScale);
  auto* caller = Make("c")->AddComponent<Caller>();
  caller->Invoke("Upgradeup", c.delay);
  Pump(c.firstFrame - 1, c.dt);
  EXPECT_EQ(caller->upgrades, 0);
  EXPECT_TRUE(caller->IsInvoking("Upgradeup"));
  Pump(1, c.dt);
  EXPECT_EQ(caller->upgrades, 1);
  EXPECT_FALSE(caller->IsInvoking());
  // Five more frames show that the call was used up and does not repeat.
  Pump(5, c.dt);
  EXPECT_EQ(caller->upgrades, 1);
}

// The expected frame is the delay divided by dt times the scale, rounded up: 0.6 / 0.25 is 2.4, so
// frame 3, and 0.5 at half speed moves 0.125 s a frame, so frame 4. Steps such as 0.05, 0.1 and
// 1/60 have no exact binary form, yet a sum that lands a hair beside the delay must not cost an
// extra frame. A negative delay is due on the first frame, like zero.
INSTANTIATE_TEST_SUITE_P(DelayedCalls, InvokeDue,
                         ::testing::Values(DueCase{"Exact", 0.5f, 0.25f, 1.0f, 2},
                                           DueCase{"BetweenFrames", 0.6f, 0.25f, 1.0f, 3},
                                           DueCase{"HalfSpeed", 0.5f, 0.25f, 0.5f, 4},
                                           DueCase{"DoubleSpeed", 1.0f, 0.25f, 2.0f, 2},
                                           DueCase{"UpgradeupAtTwentyHertz", 0.15f, 0.05f, 1.0f, 3},
                                           DueCase{"ThreeTenths", 0.3f, 0.1f, 1.0f, 3},
                                           DueCase{"HalfSecondAtSixtyHertz", 0.5f, 1.0f / 60.0f, 1.0f, 30},
                                           DueCase{"Negative", -1.0f, 0.25f, 1.0f, 1}),
                         [](const auto& i) { return std::string(i.param.name); });

TEST_F(CoreTest, DelayZeroFiresInTheSameFramesDelayedCallPhase) {
  Rig rig = MakeRig("A");
  Pump();
  rig.probe->onUpdate = [&](Probe& self) {
    rig.caller->Invoke("Upgradeup", 0.0f);
    // Clears the hook so that it asks only once. This stays the last statement, because it
    // destroys the running lambda and its captures.
    self.onUpdate = nullptr;
  };
  Trace().clear();
  Pump();
  EXPECT_EQ(TraceOf({"A.Update", "A.Upgradeup", "A.LateUpdate"}), (Lines{"A.Update", "A.Upgradeup", "A.LateUpdate"}));
}

TEST_F(CoreTest, DelayZeroAskedForAfterTheDelayedCallPhaseFiresNextFrame) {
  Rig rig = MakeRig("A");
  Pump();
  rig.probe->onLateUpdate = [&](Probe& self) {
    rig.caller->Invoke("Upgradeup", 0.0f);
    self.onLateUpdate = nullptr;
  };
  // LateUpdate comes after the delayed calls of its frame, so the request has missed them and must
  // wait.
  Pump();
  EXPECT_EQ(rig.caller->upgrades, 0);
  Trace().clear();
  Pump();
  EXPECT_EQ(TraceOf({"A.Update", "A.Upgradeup", "A.LateUpdate"}), (Lines{"A.Update", "A.Upgradeup", "A.LateUpdate"}));
}

TEST_F(CoreTest, ACallScheduledByADelayedCallWaitsForTheNextFrame) {
  Rig rig = MakeRig("A");
  rig.caller->Invoke("Again", 0.0f);
  Pump();
  EXPECT_EQ(TraceCount("A.Again"), 1);
  // Again asked for a call with no delay, but the phase does not serve what is added while it
  // runs. Otherwise a method that kept invoking itself with delay 0 could hold up the frame for
  // good.
  EXPECT_EQ(rig.caller->upgrades, 0);
  Pump();
  EXPECT_EQ(rig.caller->upgrades, 1);
}

TEST_F(CoreTest, AOneShotCallNoLongerCountsAsInvokingWhileItRuns) {
  auto* c = Make("c")->AddComponent<Caller>();
  c->Invoke("Upgradeup", 0.0f);
  Pump();
  EXPECT_FALSE(c->invokingDuringCall);
}

TEST_F(CoreTest, RepeatingCallsFireEveryIntervalAfterTheFirstDelay) {
  auto* c = Make("c")->AddComponent<Caller>();
  c->InvokeRepeating("Tick", 0.5f, 0.25f);
  Pump(6);
  // The first call comes at 0.5 s, frame 2, and then one falls due with each 0.25 s frame.
  EXPECT_EQ(c->tickFrames, (std::vector<uint64_t>{2, 3, 4, 5, 6}));
  EXPECT_TRUE(c->IsInvoking("Tick"));
}

TEST_F(CoreTest, ARepeatingCallFiresAtMostOncePerFrame) {
  auto* c = Make("c")->AddComponent<Caller>();
  c->InvokeRepeating("Tick", 0.0f, 0.01f);
  // About 25 due times pass in each 0.25 s frame, but they are not made up for: ten frames give
  // ten ticks.
  Pump(10);
  EXPECT_EQ(c->ticks, 10);
}

TEST_F(CoreTest, ARepeatingCallKeepsItsScheduleInsteadOfDrifting) {
  // 1/8 s interval over 3/64 s frames: due times fall between frames, so a call that
  // rescheduled from the frame it fired on would fall behind (21 calls, not 24).
  auto* c = Make("c")->AddComponent<Caller>();
  c->InvokeRepeating("Tick", 0.125f, 0.125f);
  Pump(64, 3.0f / 64.0f);
  // Must stop the test on a wrong count, because the loop below indexes tickFrames up to 23.
  ASSERT_EQ(c->ticks, 24);
  // Tick k is due at k/8 s and frame n ends at 3n/64 s, so it fires on frame 8k/3 rounded up. Tick
  // 1 gives 10/3, frame 3, and tick 24 gives 194/3, frame 64, the last one pumped.
  for (int k = 1; k <= 24; ++k) EXPECT_EQ(c->tickFrames[static_cast<size_t>(k - 1)], static_cast<uint64_t>((8 * k + 2) / 3)) << k;
}

TEST_F(CoreTest, CancelInvokeStopsOneNameOrAll) {
  auto* c = Make("c")->AddComponent<Caller>();
  c->Invoke("Upgradeup", 0.5f);
  c->InvokeRepeating("Tick", 0.25f, 0.25f);
  EXPECT_TRUE(c->IsInvoking());
  EXPECT_TRUE(c->IsInvoking("Tick"));
  EXPECT_FALSE(c->IsInvoking("Again"));
  c->CancelInvoke("Tick");
  EXPECT_FALSE(c->IsInvoking("Tick"));
  EXPECT_TRUE(c->IsInvoking("Upgradeup"));
  Pump(4);
  EXPECT_EQ(c->ticks, 0);
  EXPECT_EQ(c->upgrades, 1);

  c->Invoke("Upgradeup", 0.5f);
  c->InvokeRepeating("Tick", 0.25f, 0.25f);
  c->CancelInvoke();
  EXPECT_FALSE(c->IsInvoking());
  Pump(4);
  EXPECT_EQ(c->ticks, 0);
  EXPECT_EQ(c->upgrades, 1);
}

TEST_F(CoreTest, CancellingOneOfTwoComponentsLeavesTheOther) {
  GameObject* o = Make("o");
  auto* a = o->AddComponent<Caller>();
  auto* b = o->AddComponent<Caller>();
  a->Invoke("Upgradeup", 0.25f);
  b->Invoke("Upgradeup", 0.25f);
  // Both calls share a name and an object, so only the component itself tells them apart.
  a->CancelInvoke();
  Pump();
  EXPECT_EQ(a->upgrades, 0);
  EXPECT_EQ(b->upgrades, 1);
}

TEST_F(CoreTest, ARepeatingCallCanCancelItselfFromADelayedCall) {
  auto* c = Make("c")->AddComponent<Caller>();
  c->InvokeRepeating("Tick", 0.25f, 0.25f);
  c->Invoke("StopTicking", 0.6f);  // due before the third tick, served in the same frame
  // Frame 3 reaches 0.75 s with two calls due: StopTicking from 0.6 s and the third tick from 0.75
  // s. The earlier due time goes first although it was scheduled later, so the ticks stay at two.
  Pump(6);
  EXPECT_EQ(c->ticks, 2);
  EXPECT_FALSE(c->IsInvoking());
}

TEST_F(CoreTest, DelayedCallsKeepRunningWhileTheObjectIsInactiveOrDisabled) {
  GameObject* o = Make("o");
  auto* c = o->AddComponent<Caller>();
  c->InvokeRepeating("Tick", 0.25f, 0.25f);
  c->Invoke("Upgradeup", 0.5f);
  o->SetActive(false);
  Pump(2);
  EXPECT_EQ(c->ticks, 2);
  EXPECT_EQ(c->upgrades, 1);
  o->SetActive(true);
  c->SetEnabled(false);
  Pump(2);
  EXPECT_EQ(c->ticks, 4);
}

TEST_F(CoreTest, DelayedCallsDieWithTheirComponent) {
  GameObject* o = Make("o");
  auto* c = o->AddComponent<Caller>();
  c->InvokeRepeating("Tick", 0.25f, 0.25f);
  auto* d = Make("d")->AddComponent<Caller>();
  d->Invoke("Upgradeup", 1.0f);
  Pump(1);
  EXPECT_EQ(c->ticks, 1);
  Destroy(c);
  Destroy(&d->GetGameObject());
  Pump(1);  // both still live through this frame
  Trace().clear();
  // Runs from 0.5 s to 1.5 s, past the 1 s at which d's call was due.
  Pump(4);
  EXPECT_TRUE(Trace().empty());
  EXPECT_EQ(eng.PendingInvokeCount(), 0u);
}

TEST_F(CoreTest, ManyCancelledCallsLeaveTheOthersOnTime) {
  std::vector<Caller*> callers;
  for (int i = 0; i < 300; ++i) {
    callers.push_back(Make("c" + std::to_string(i))->AddComponent<Caller>());
    callers.back()->Invoke("Upgradeup", 0.5f);
    callers.back()->InvokeRepeating("Tick", 0.25f, 0.25f);
  }
  for (int i = 0; i < 300; ++i)
    if (i % 4 != 0) callers[static_cast<size_t>(i)]->CancelInvoke();
  Pump(2);
  for (int i = 0; i < 300; ++i) {
    const bool kept = i % 4 == 0;
    EXPECT_EQ(callers[static_cast<size_t>(i)]->upgrades, kept ? 1 : 0) << i;
    EXPECT_EQ(callers[static_cast<size_t>(i)]->ticks, kept ? 2 : 0) << i;
  }
  // After two frames the 75 kept callers have only their repeating Tick left, since Upgradeup has
  // fired. The 450 cancelled calls may leave at most 64 entries behind.
  EXPECT_LE(eng.PendingInvokeCount(), 75u + 64u);  // the cancelled ones do not pile up
}

TEST_F(CoreTest, DelayedCallsWaitWhileTimeIsStopped) {
  auto* c = Make("c")->AddComponent<Caller>();
  Time::SetTimeScale(0.0f);
  c->Invoke("Upgradeup", 0.25f);
  c->Invoke("Tick", 0.0f);
  // Eight frames at scale 0 add no game time, so a delay of 0.25 s gets no closer.
  Pump(8);
  EXPECT_EQ(c->upgrades, 0);
  EXPECT_EQ(c->ticks, 1);  // already due
  Time::SetTimeScale(1.0f);
  Pump();
  EXPECT_EQ(c->upgrades, 1);
}

TEST_F(CoreTest, DerivedClassesInheritTheRegisteredNames) {
  // DerivedCaller has no RegisterMethods of its own, so the name is found through the static one
  // of Caller.
  auto* c = Make("c")->AddComponent<DerivedCaller>();
  c->Invoke("Upgradeup", 0.25f);
  Pump();
  EXPECT_EQ(c->upgrades, 1);
}

TEST_F(CoreTest, AnUnregisteredNameLogsAnErrorAndSchedulesNothing) {
  auto* c = Make("Upgradepage")->AddComponent<Caller>();
  c->Invoke("Nope", 0.1f);
  c->InvokeRepeating("Nope", 0.1f, 0.1f);
  EXPECT_EQ(log.Count("Trying to Invoke method: Upgradepage.Nope couldn't be called."), 2);
  EXPECT_EQ(log.Lines().front().level, LogLevel::Error);
  EXPECT_FALSE(c->IsInvoking());
  EXPECT_FALSE(c->IsInvoking("Nope"));
}

}  // namespace
}  // namespace coretest
