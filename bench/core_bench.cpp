// Frame cost of the core loop: many idle behaviours, many pending delayed calls, many
// repeating calls due every frame, many routines waiting a frame. Each counter is the
// cost of one item per frame; the idle behaviours, the delayed calls and the routines
// also beside the bare mechanism each stands on (a virtual loop, a list of due times, a
// heap of due times, language coroutines), timed side by side in the same process. And
// the cost of one component lookup, beside the cast-per-component scan it replaced.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <coroutine>
#include <exception>
#include <limits>
#include <memory>
#include <utility>
#include <vector>

#include "platform/core/core.h"

// The bare mechanism the frame loop's dispatch is measured against: one virtual call
// a frame on each of as many idle objects, each made on its own, in a plain list. A
// second class with linkage of its own keeps the compiler from making the call direct.
namespace bare {
struct Updatable {
  virtual ~Updatable() = default;
  virtual void Update() = 0;
};
struct Idle : Updatable {
  void Update() override {}
};
struct Counting : Updatable {
  int frames = 0;
  void Update() override { ++frames; }
};
// A routine as the language gives it: resumed once a frame, suspended at once again.
struct Task {
  struct promise_type {
    Task get_return_object() { return Task{std::coroutine_handle<promise_type>::from_promise(*this)}; }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }
  };
  std::coroutine_handle<promise_type> handle;
};
inline Task Loop() {
  for (;;) co_await std::suspend_always{};
}
}  // namespace bare

namespace {

using namespace engine;

constexpr float kFrame = 1.0f / 60.0f;

class EmptyUpdate : public Component {
 public:
  void Update() override {}
};

class FarCaller : public Component {
 public:
  static void RegisterMethods(MethodTable& t) { t.Add("Later", &FarCaller::Later); }
  void Later() {}
};

class Looper : public Component {
 public:
  Routine Loop() {
    for (;;) co_await NextFrame();
  }
};

// Seconds per item and frame, shown by the benchmark library with an SI prefix (n = ns).
void PerItem(benchmark::State& state, int64_t items) {
  state.counters["per_item"] =
      benchmark::Counter(static_cast<double>(items), benchmark::Counter::kIsIterationInvariantRate |
                                                         benchmark::Counter::kInvert);
}

// The least time per frame over several rounds: the rounds a loaded machine slows are
// left out, so the ratios below hold on a shared machine.
constexpr int kRounds = 15;
constexpr int kFramesPerRound = 40;

template <class F>
double NsPerRound(F& frame) {
  const auto start = std::chrono::steady_clock::now();
  for (int f = 0; f < kFramesPerRound; ++f) frame();
  return std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count() / kFramesPerRound;
}

template <class F>
double NsPerFrame(F&& frame) {
  double best = std::numeric_limits<double>::infinity();
  for (int r = 0; r < kRounds; ++r) best = std::min(best, NsPerRound(frame));
  return best;
}

// Two loops timed round by round in turn, so both meet the same load; the best frame of each.
template <class A, class B>
std::pair<double, double> NsPerFrameSideBySide(A&& a, B&& b) {
  double bestA = std::numeric_limits<double>::infinity();
  double bestB = bestA;
  for (int r = 0; r < kRounds; ++r) {
    bestA = std::min(bestA, NsPerRound(a));
    bestB = std::min(bestB, NsPerRound(b));
  }
  return {bestA, bestB};
}

// One idle object of the bare loop per engine object, each made on its own.
struct BareObjects {
  explicit BareObjects(int n) {
    for (int i = 0; i < n; ++i) objects.push_back(std::make_unique<bare::Idle>());
  }
  void Frame() {
    for (auto& o : objects) {
      benchmark::DoNotOptimize(o.get());
      o->Update();
    }
  }
  std::vector<std::unique_ptr<bare::Updatable>> objects;
};

// The counters beside the per-item cost: a frame of the engine's dispatch over a bare
// virtual loop of as many objects, timed in the same run, and its goal.
void BM_EmptyUpdates(benchmark::State& state) {
  Debug::SetQuiet(true);
  Engine engine;
  const int n = static_cast<int>(state.range(0));
  for (int i = 0; i < n; ++i) GameObject::Create("b")->AddComponent<EmptyUpdate>();
  engine.Step(kFrame);  // Starts
  for (auto _ : state) engine.Step(kFrame);
  PerItem(state, n);
  BareObjects bareObjects(n);
  const auto [engineNs, bareNs] = NsPerFrameSideBySide([&] { engine.Step(kFrame); }, [&] { bareObjects.Frame(); });
  state.counters["ratio_to_bare_loop"] = engineNs / bareNs;
  state.counters["goal_ratio"] = 1.5;
}
BENCHMARK(BM_EmptyUpdates)->Arg(1000)->Arg(10000);

// A delayed call as a plain list keeps it: its due time checked each frame.
struct BareDelayedCalls {
  struct Pending {
    double due;
    bare::Updatable* target;
  };
  explicit BareDelayedCalls(int n) : pending(static_cast<size_t>(n), Pending{1e6, &target}) {}
  void Frame() {
    now += kFrame;
    for (const Pending& p : pending) {
      benchmark::DoNotOptimize(p);
      if (p.due <= now) p.target->Update();
    }
  }
  bare::Idle target;
  std::vector<Pending> pending;
  double now = 0.0;
};

// A repeating delayed call as a plain heap of due times keeps it: each due one popped,
// called and put back with its next due time, at most once a frame.
struct BareRepeatingCalls {
  struct Pending {
    double due;
    uint64_t seq;
    bare::Updatable* target;
  };
  static bool Later(const Pending& a, const Pending& b) { return a.due != b.due ? a.due > b.due : a.seq > b.seq; }
  explicit BareRepeatingCalls(int n) {
    for (int i = 0; i < n; ++i) heap.push_back(Pending{0.0, static_cast<uint64_t>(i), &target});
    std::make_heap(heap.begin(), heap.end(), Later);
  }
  void Frame() {
    now += kFrame;
    while (!heap.empty() && heap.front().due <= now + 1e-5) {
      std::pop_heap(heap.begin(), heap.end(), Later);
      Pending p = heap.back();
      heap.pop_back();
      p.due += kFrame;
      again.push_back(p);
      p.target->Update();
    }
    for (const Pending& p : again) {
      heap.push_back(p);
      std::push_heap(heap.begin(), heap.end(), Later);
    }
    again.clear();
  }
  bare::Counting target;
  std::vector<Pending> heap;
  std::vector<Pending> again;
  double now = 0.0;
};

struct BareRoutines {
  explicit BareRoutines(int n) {
    for (int i = 0; i < n; ++i) tasks.push_back(bare::Loop());
  }
  ~BareRoutines() {
    for (bare::Task& t : tasks) t.handle.destroy();
  }
  BareRoutines(const BareRoutines&) = delete;
  BareRoutines& operator=(const BareRoutines&) = delete;
  void Frame() {
    for (bare::Task& t : tasks) t.handle.resume();
  }
  std::vector<bare::Task> tasks;
};

// The items' share of the engine's frame (the frame less an empty one, timed before the
// items came) over the bare mechanism's frame, timed side by side with it, and the goal.
template <class Bare>
void RatioToBare(benchmark::State& state, Engine& engine, double emptyNs, Bare& bareItems) {
  const auto [withItemsNs, bareNs] =
      NsPerFrameSideBySide([&] { engine.Step(kFrame); }, [&] { bareItems.Frame(); });
  state.counters["ratio_to_bare"] = (withItemsNs - emptyNs) / bareNs;
  state.counters["goal_ratio"] = 2.0;
}

// A frame of the engine with n items made by `add`, beside the bare mechanism's frame of
// as many.
template <class Bare, class Add>
void ItemsBesideBare(benchmark::State& state, Add&& add) {
  Debug::SetQuiet(true);
  Engine engine;
  const int n = static_cast<int>(state.range(0));
  engine.Step(kFrame);
  const double emptyNs = NsPerFrame([&] { engine.Step(kFrame); });
  for (int i = 0; i < n; ++i) add();
  engine.Step(kFrame);
  for (auto _ : state) engine.Step(kFrame);
  PerItem(state, n);
  Bare bareItems(n);
  RatioToBare(state, engine, emptyNs, bareItems);
}

void BM_PendingDelayedCalls(benchmark::State& state) {
  ItemsBesideBare<BareDelayedCalls>(state,
                                    [] { GameObject::Create("c")->AddComponent<FarCaller>()->Invoke("Later", 1e6f); });
}
BENCHMARK(BM_PendingDelayedCalls)->Arg(10000);

// Repeating calls that all fall due every frame: the mechanism's work per call.
void BM_DueDelayedCalls(benchmark::State& state) {
  ItemsBesideBare<BareRepeatingCalls>(
      state, [] { GameObject::Create("c")->AddComponent<FarCaller>()->InvokeRepeating("Later", 0.0f, kFrame); });
}
BENCHMARK(BM_DueDelayedCalls)->Arg(1000);

void BM_RoutinesWaitingAFrame(benchmark::State& state) {
  ItemsBesideBare<BareRoutines>(state, [] {
    auto* l = GameObject::Create("r")->AddComponent<Looper>();
    l->StartCoroutine(l->Loop());
  });
}
BENCHMARK(BM_RoutinesWaitingAFrame)->Arg(1000);

// Eight classes of component; the last one derives from another, as game classes do.
template <int N>
class Part : public Component {};
class Special : public Part<7> {};

// The lookup as it was: a cast of every component until one fits.
template <class T>
T* CastScan(const GameObject& o) {
  for (const auto& c : o.Components())
    if (auto* t = dynamic_cast<T*>(c.get())) return t;
  return nullptr;
}

template <class F>
double NsPerCall(F&& f) {
  constexpr int kCalls = 1 << 20;
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < kCalls; ++i) benchmark::DoNotOptimize(f());
  return std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count() / kCalls;
}

// Looks up the last of eight components, by its own class and by its base class. The
// counters: this lookup in ns, the cast scan beside it in the same run, their ratio and
// the target.
template <class T>
void BM_GetComponentOfEight(benchmark::State& state) {
  Debug::SetQuiet(true);
  Engine engine;
  GameObject* o = GameObject::Create("eight");
  o->AddComponent<Part<0>>();
  o->AddComponent<Part<1>>();
  o->AddComponent<Part<2>>();
  o->AddComponent<Part<3>>();
  o->AddComponent<Part<4>>();
  o->AddComponent<Part<5>>();
  o->AddComponent<Part<6>>();
  o->AddComponent<Special>();
  for (auto _ : state) benchmark::DoNotOptimize(o->GetComponent<T>());
  const double now = NsPerCall([o] { return o->GetComponent<T>(); });
  const double before = NsPerCall([o] { return CastScan<T>(*o); });
  state.counters["ns"] = now;
  state.counters["before_ns"] = before;
  state.counters["ratio"] = now / before;
  state.counters["target_ns"] = 3;
}
BENCHMARK(BM_GetComponentOfEight<Special>);
BENCHMARK(BM_GetComponentOfEight<Part<7>>);

}  // namespace
