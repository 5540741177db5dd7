// Physics costs: ray casts against a static scene, and a frame with many bodies.
#include <benchmark/benchmark.h>

#include "platform/core/core.h"
#include "platform/physics/boxcollider.h"
#include "platform/physics/physics.h"
#include "platform/physics/planecollider.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/spherecollider.h"

namespace {

using namespace engine;

// 1,000 static boxes on a 40 x 25 grid, 2 m apart.
void BuildCity() {
  for (int i = 0; i < 1000; ++i) {
    GameObject* o = GameObject::Create("Box");
    o->GetTransform().SetPosition({static_cast<float>(i % 40) * 2.0f, 0.5f, static_cast<float>(i / 40) * 2.0f});
    o->AddComponent<BoxCollider>()->SetSize({1.0f, 1.0f + static_cast<float>(i % 3), 1.0f});
  }
}

void BM_RaycastsAgainstStaticBoxes(benchmark::State& state) {
  Debug::SetQuiet(true);
  Engine engine;
  BuildCity();
  engine.Step(0.02f);
  Random::InitState(7);
  std::vector<std::pair<Vector3, Vector3>> rays;
  for (int i = 0; i < 1024; ++i) {
    Vector3 from(Random::Range(-5.0f, 85.0f), Random::Range(0.2f, 4.0f), Random::Range(-5.0f, 55.0f));
    Vector3 dir(Random::Range(-1.0f, 1.0f), Random::Range(-0.3f, 0.1f), Random::Range(-1.0f, 1.0f));
    rays.emplace_back(from, dir);
  }
  size_t i = 0;
  int64_t hits = 0;
  RaycastHit hit;
  for (auto _ : state) {
    const auto& r = rays[i++ & 1023];
    hits += Physics::Raycast(r.first, r.second, hit, 50.0f) ? 1 : 0;
    benchmark::DoNotOptimize(hit.distance);
  }
  state.counters["rays/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["hit%"] =
      100.0 * static_cast<double>(hits) / static_cast<double>(std::max<int64_t>(1, state.iterations()));
}
BENCHMARK(BM_RaycastsAgainstStaticBoxes);

void BM_FrameWith200DynamicBodies(benchmark::State& state) {
  Debug::SetQuiet(true);
  Engine engine;
  GameObject* ground = GameObject::Create("Ground");
  ground->AddComponent<PlaneCollider>()->SetInfinite(true);
  for (int i = 0; i < 200; ++i) {
    GameObject* o = GameObject::Create("Body");
    o->GetTransform().SetPosition({static_cast<float>(i % 10) * 1.1f, 1.0f + static_cast<float>(i / 10) * 1.1f,
                                   static_cast<float>(i % 7) * 0.3f});
    if (i % 2)
      o->AddComponent<BoxCollider>();
    else
      o->AddComponent<SphereCollider>();
    o->AddComponent<Rigidbody>();
  }
  // Frames of 0.02 s, each one physics step; the pile keeps settling and waking.
  int frame = 0;
  for (auto _ : state) {
    if (++frame % 300 == 0)
      for (const auto& o : engine.Objects())
        if (auto* rb = o->GetComponent<Rigidbody>()) rb->AddForce({0, 6, 0}, ForceMode::VelocityChange);
    engine.Step(0.02f);
  }
  state.counters["frames/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["bodies"] = 200;
}
BENCHMARK(BM_FrameWith200DynamicBodies)->Unit(benchmark::kMillisecond);

}  // namespace
