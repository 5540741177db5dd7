#pragma once
// Hand-made triangle scenes and a fixture that owns an engine with a navigation world.
#include <gtest/gtest.h>

#include <functional>

#include "platform/core/core.h"
#include "platform/navigation/navigationworld.h"
#include "platform/navigation/navmesh.h"
#include "platform/navigation/navmeshagent.h"
#include "platform/navigation/navmeshgeometry.h"
#include "platform/navigation/navmeshobstacle.h"

namespace engine::navtest {

inline int AddVertex(NavMeshGeometry& g, const Vector3& v) {
  g.vertices.push_back(v);
  return static_cast<int>(g.vertices.size()) - 1;
}

// A horizontal rectangle at height y over [x0, x1] x [z0, z1].
inline void AddFloor(NavMeshGeometry& g, float x0, float z0, float x1, float z1, float y = 0.0f) {
  const int a = AddVertex(g, {x0, y, z0}), b = AddVertex(g, {x0, y, z1});
  const int c = AddVertex(g, {x1, y, z1}), d = AddVertex(g, {x1, y, z0});
  g.indices.insert(g.indices.end(), {a, b, c, a, c, d});
}

// The six faces of an axis-aligned box.
inline void AddBox(NavMeshGeometry& g, const Vector3& center, const Vector3& size) {
  const Vector3 h = size * 0.5f;
  int v[8];
  for (int i = 0; i < 8; ++i)
    v[i] = AddVertex(g, center + Vector3((i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z));
  const int faces[6][4] = {{0, 1, 3, 2}, {4, 6, 7, 5}, {0, 4, 5, 1}, {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 5, 7, 3}};
  for (const auto& f : faces) g.indices.insert(g.indices.end(), {v[f[0]], v[f[1]], v[f[2]], v[f[0]], v[f[2]], v[f[3]]});
}

// A 40 m floor split by a wall along z (x = 0, |z| < 8, 1 m thick, 2 m high), and a
// separate island floor 10 m away at x 30..40.
inline NavMeshGeometry WallScene() {
  NavMeshGeometry g;
  AddFloor(g, -20, -20, 20, 20);
  AddBox(g, {0, 1, 0}, {1, 2, 16});
  AddFloor(g, 30, -5, 40, 5);
  return g;
}

// The same floor with a wall across it (x = 0) and a 3 m door at |z| < 1.5.
inline NavMeshGeometry DoorScene() {
  NavMeshGeometry g;
  AddFloor(g, -20, -20, 20, 20);
  AddBox(g, {0, 1, -10.75f}, {1, 2, 18.5f});
  AddBox(g, {0, 1, 10.75f}, {1, 2, 18.5f});
  return g;
}

inline NavMeshGeometry OpenFloor(float half = 20.0f) {
  NavMeshGeometry g;
  AddFloor(g, -half, -half, half, half);
  return g;
}

class NavFixture : public ::testing::Test {
 protected:
  NavFixture() { Debug::SetQuiet(true); }

  NavigationWorld& World() { return engine.Service<NavigationWorld>(); }
  bool Build(const NavMeshGeometry& g, const NavMeshSettings& s = {}) { return World().Build(g, s); }

  GameObject* MakeObject(const char* name, const Vector3& position) {
    GameObject* o = engine.CreateObject(name);
    o->GetTransform().SetPosition(position);
    return o;
  }
  NavMeshAgent* MakeAgent(const Vector3& position) { return MakeObject("agent", position)->AddComponent<NavMeshAgent>(); }

  // Steps 60 frames a second until done() holds; the frames taken, or -1.
  int StepUntil(const std::function<bool()>& done, int maxFrames, const std::function<void()>& each = {}) {
    for (int i = 1; i <= maxFrames; ++i) {
      engine.Step(1.0f / 60.0f);
      if (each) each();
      if (done()) return i;
    }
    return -1;
  }

  static bool Arrived(const NavMeshAgent& a) {
    return !a.PathPending() && a.HasPath() && a.RemainingDistance() <= std::max(a.StoppingDistance(), 0.05f);
  }

  Engine engine;
};

}  // namespace engine::navtest
