// Frame cost of the navigation service: 100 agents roaming a 1 km x 1 km mesh with
// walls baked in, carving crates (some of them moving) and non-carving barrels.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

#include "platform/core/core.h"
#include "platform/navigation/navigationworld.h"
#include "platform/navigation/navmesh.h"
#include "platform/navigation/navmeshagent.h"
#include "platform/navigation/navmeshgeometry.h"
#include "platform/navigation/navmeshobstacle.h"

namespace {

using namespace engine;

// Half the ground's side in metres, so the mesh spans -500 to 500 on x and z.
constexpr float kHalf = 500.0f;
constexpr int kAgents = 100;
constexpr int kWalls = 400;
constexpr int kCrates = 40;
constexpr int kMovingCrates = 10;
constexpr int kBarrels = 20;

// A fixed sequence, so every run walks the same paths.
struct Lcg {
  uint32_t state = 12345;
  float Next01() {
    state = state * 1664525u + 1013904223u;
    // Drops the low 8 bits, the least random in such a generator. The 24 left fit a float exactly,
    // so the result stays below 1.
    return static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
  }
  float Range(float lo, float hi) { return lo + (hi - lo) * Next01(); }
};

// Appends a closed box centred on c. Bits 0, 1 and 2 of a corner's number pick the positive side
// on x, y and z: corner 5 (binary 101) is +x, -y, +z.
void AddBox(NavMeshGeometry& g, const Vector3& c, const Vector3& size) {
  const Vector3 h = size * 0.5f;
  // Indices count from the start of the shared vertex list, so each box is offset by what is
  // already there: the first wall starts at 4, after the ground's corners.
  const int base = static_cast<int>(g.vertices.size());
  for (int i = 0; i < 8; ++i)
    g.vertices.push_back(c + Vector3((i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z));
  const int faces[6][4] = {{0, 1, 3, 2}, {4, 6, 7, 5}, {0, 4, 5, 1}, {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 5, 7, 3}};
  // Splits each quad along its first-to-third diagonal: {0, 1, 3, 2} becomes 0, 1, 3 and 0, 3, 2.
  for (const auto& f : faces)
    g.indices.insert(g.indices.end(), {base + f[0], base + f[1], base + f[2], base + f[0], base + f[2], base + f[3]});
}

struct Scene {
  Engine engine;
  // Walls, obstacles, agents and later targets draw from this one sequence, so an added or dropped
  // draw changes everything placed after it.
  Lcg rng;
  std::vector<NavMeshAgent*> agents;
  std::vector<NavMeshObstacle*> movers;
  double buildSeconds = 0;
  uint64_t frame = 0;

  Scene() {
    Debug::SetQuiet(true);
    NavMeshGeometry g;
    g.vertices = {{-kHalf, 0, -kHalf}, {-kHalf, 0, kHalf}, {kHalf, 0, kHalf}, {kHalf, 0, -kHalf}};
    g.indices = {0, 1, 2, 0, 2, 3};
    for (int i = 0; i < kWalls; ++i) {
      const bool alongX = rng.Next01() < 0.5f;
      const float length = rng.Range(5, 30);
      // The longest wall reaches 15 from its centre, so the margin of 20 keeps it inside the
      // ground. At height 3, centred on 1.5, it stands on y = 0.
      AddBox(g, {rng.Range(-kHalf + 20, kHalf - 20), 1.5f, rng.Range(-kHalf + 20, kHalf - 20)},
             alongX ? Vector3(length, 3, 1) : Vector3(1, 3, length));
    }
    const auto start = std::chrono::steady_clock::now();
    engine.Service<NavigationWorld>().Build(g, NavMeshSettings{});
    buildSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    for (int i = 0; i < kCrates + kBarrels; ++i) {
      GameObject* o = engine.CreateObject(i < kCrates ? "crate" : "barrel");
      o->GetTransform().SetPosition({rng.Range(-200, 200), 1, rng.Range(-200, 200)});
      auto* ob = o->AddComponent<NavMeshObstacle>();
      if (i < kCrates) {
        ob->SetShape(NavMeshObstacleShape::Box);
        ob->SetSize({2, 2, 2});
        ob->SetCarve(true);
        if (i < kMovingCrates) movers.push_back(ob);
      } else {
        ob->SetRadius(0.6f);
      }
    }
    for (int i = 0; i < kAgents; ++i) {
      GameObject* o = engine.CreateObject("agent");
      o->GetTransform().SetPosition({rng.Range(-200, 200), 0, rng.Range(-200, 200)});
      agents.push_back(o->AddComponent<NavMeshAgent>());
      Retarget(*agents.back());
    }
    engine.StepFrames(60, 1.0f / 60.0f);  // first plans and carving done before timing
  }

  void Retarget(NavMeshAgent& a) {
    // Returns before drawing, so an agent off the mesh uses up no random numbers. Frame tries it
    // again while it has no path.
    if (!a.IsOnNavMesh()) return;
    const Vector3 p = a.GetTransform().Position();
    // Clamped to the ground: from x = 450, a draw of +120 gives 500, not 570.
    a.SetDestination({Mathf::Clamp(p.x + rng.Range(-150, 150), -kHalf, kHalf), 0,
                      Mathf::Clamp(p.z + rng.Range(-150, 150), -kHalf, kHalf)});
  }

  void Frame() {
    ++frame;
    // Moving crates drift 2 m/s, so each is re-cut every few frames.
    for (size_t i = 0; i < movers.size(); ++i) {
      Transform& t = movers[i]->GetTransform();
      // Direction flips every 600 frames, about 20 m of travel, and neighbouring crates go
      // opposite ways: at frame 600 crate 0 turns to -x and crate 1 to +x.
      const float dir = ((frame / 600) + i) % 2 == 0 ? 1.0f : -1.0f;
      t.SetPosition(t.Position() + Vector3(dir * 2.0f / 60.0f, 0, 0));
    }
    engine.Step(1.0f / 60.0f);
    for (NavMeshAgent* a : agents)
      if (!a->PathPending() && (!a->HasPath() || a->RemainingDistance() <= 0.5f)) Retarget(*a);
  }
};

// Built on first use and kept, because the library may call a benchmark function several times.
// Crates and agents carry on from where the previous call left them.
Scene& Shared() {
  static std::unique_ptr<Scene> scene = std::make_unique<Scene>();
  return *scene;
}

void BM_NavigationFrame100Agents(benchmark::State& state) {
  Scene& s = Shared();
  for (auto _ : state) s.Frame();
  NavigationWorld& w = s.engine.Service<NavigationWorld>();
  int placed = 0;
  for (NavMeshAgent* a : s.agents) placed += a->IsOnNavMesh() ? 1 : 0;
  // Agents actually on the mesh, which can be fewer than kAgents.
  state.counters["agents"] = placed;
  state.counters["tiles"] = w.TileCount();
  state.counters["polys"] = w.PolygonCount();
  state.counters["build_s"] = s.buildSeconds;
}
BENCHMARK(BM_NavigationFrame100Agents)->Unit(benchmark::kMillisecond)->MinTime(3.0);

void BM_CalculatePathAcross1km(benchmark::State& state) {
  // CalculatePath is given no world, so the shared scene must exist first, with its mesh built.
  Scene& s = Shared();
  // Starts afresh on each call, so the endpoints don't depend on how many frames the scene has
  // run.
  Lcg rng;
  NavMeshPath path;
  int corners = 0;
  for (auto _ : state) {
    NavMesh::CalculatePath({rng.Range(-480, 480), 0, -480}, {rng.Range(-480, 480), 0, 480}, NavMesh::AllAreas, path);
    corners += static_cast<int>(path.corners.size());
  }
  benchmark::DoNotOptimize(corners);
  (void)s;
}
BENCHMARK(BM_CalculatePathAcross1km)->Unit(benchmark::kMicrosecond);

}  // namespace
