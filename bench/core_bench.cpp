// Frame cost of the core loop: many idle behaviours, many pending delayed calls, many
// routines waiting a frame. Each counter is the cost of one item per frame.
#include <benchmark/benchmark.h>

#include "platform/core/core.h"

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

void BM_EmptyUpdates(benchmark::State& state) {
  Debug::SetQuiet(true);
  Engine engine;
  const int n = static_cast<int>(state.range(0));
  for (int i = 0; i < n; ++i) GameObject::Create("b")->AddComponent<EmptyUpdate>();
  engine.Step(kFrame);  // Starts
  for (auto _ : state) engine.Step(kFrame);
  PerItem(state, n);
}
BENCHMARK(BM_EmptyUpdates)->Arg(10000);

void BM_PendingDelayedCalls(benchmark::State& state) {
  Debug::SetQuiet(true);
  Engine engine;
  const int n = static_cast<int>(state.range(0));
  for (int i = 0; i < n; ++i) GameObject::Create("c")->AddComponent<FarCaller>()->Invoke("Later", 1e6f);
  engine.Step(kFrame);
  for (auto _ : state) engine.Step(kFrame);
  PerItem(state, n);
}
BENCHMARK(BM_PendingDelayedCalls)->Arg(10000);

void BM_RoutinesWaitingAFrame(benchmark::State& state) {
  Debug::SetQuiet(true);
  Engine engine;
  const int n = static_cast<int>(state.range(0));
  for (int i = 0; i < n; ++i) {
    auto* l = GameObject::Create("r")->AddComponent<Looper>();
    l->StartCoroutine(l->Loop());
  }
  engine.Step(kFrame);
  for (auto _ : state) engine.Step(kFrame);
  PerItem(state, n);
}
BENCHMARK(BM_RoutinesWaitingAFrame)->Arg(1000);

}  // namespace
