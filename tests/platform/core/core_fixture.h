#pragma once
// A tiny world for the core tests: one engine, a log capture, a frame pump with a
// known dt, and a probe component that writes every hook it receives to a trace.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/core.h"

namespace coretest {

// What happened, in order: "<tag>.<Hook>" lines from probes and services.
inline std::vector<std::string>& Trace() {
  static std::vector<std::string> lines;
  return lines;
}
inline void Note(std::string line) { Trace().push_back(std::move(line)); }

// The trace lines that start with one of the prefixes, in order.
inline std::vector<std::string> TraceOf(std::initializer_list<std::string_view> prefixes) {
  std::vector<std::string> out;
  for (const auto& l : Trace())
    for (auto p : prefixes)
      if (l.compare(0, p.size(), p) == 0) {
        out.push_back(l);
        break;
      }
  return out;
}

inline int TraceCount(std::string_view line) {
  int n = 0;
  for (const auto& l : Trace()) n += l == line ? 1 : 0;
  return n;
}

// Writes every lifecycle hook to the trace; actions can be hung on any hook.
class Probe : public engine::Component {
 public:
  using Action = std::function<void(Probe&)>;
  Probe() = default;
  explicit Probe(std::string tag) : tag_(std::move(tag)) {}

  Action onAwake, onEnable, onStart, onFixedUpdate, onUpdate, onLateUpdate, onGUI, onDisable, onDestroy;
  int updates = 0;
  int fixedUpdates = 0;
  float seenDelta = -1.0f;  // Time::DeltaTime() in the last FixedUpdate

  void Awake() override { Hit("Awake", onAwake); }
  void OnEnable() override { Hit("OnEnable", onEnable); }
  void Start() override { Hit("Start", onStart); }
  void FixedUpdate() override {
    ++fixedUpdates;
    seenDelta = engine::Time::DeltaTime();
    Hit("FixedUpdate", onFixedUpdate);
  }
  void Update() override {
    ++updates;
    Hit("Update", onUpdate);
  }
  void LateUpdate() override { Hit("LateUpdate", onLateUpdate); }
  void OnGUI() override { Hit("OnGUI", onGUI); }
  void OnDisable() override { Hit("OnDisable", onDisable); }
  void OnDestroy() override { Hit("OnDestroy", onDestroy); }

  const std::string& Tag() const { return tag_.empty() ? Name() : tag_; }

 private:
  void Hit(const char* hook, const Action& action) {
    Note(Tag() + "." + hook);
    if (action) action(*this);
  }
  std::string tag_;
};

class CoreTest : public ::testing::Test {
 public:
  static constexpr float kDt = 0.25f;  // exact in binary, so time sums are exact

 protected:
  CoreTest() {
    engine::Debug::SetQuiet(true);
    Trace().clear();
    engine::Time::SetFixedDeltaTime(kDt);  // one physics step per pumped frame
  }
  ~CoreTest() override { Trace().clear(); }

  void Pump(int frames = 1, float dt = kDt) { eng.StepFrames(frames, dt); }

  static engine::GameObject* Make(std::string name, engine::Transform* parent = nullptr) {
    return engine::GameObject::Create(std::move(name), parent);
  }
  // An object with a probe tagged with the object's name.
  static Probe* MakeProbe(std::string name, engine::Transform* parent = nullptr) {
    return Make(std::move(name), parent)->AddComponent<Probe>();
  }
  // Objects made inside wake together when it returns, as a scene build does.
  void Build(const std::function<void()>& make) {
    eng.BeginBuild();
    make();
    eng.EndBuild();
  }

  engine::LogCapture log;  // outlives the engine so teardown lines are captured too
  engine::Engine eng;
};

inline bool Near(const engine::Vector3& a, const engine::Vector3& b, float eps = 1e-4f) {
  return glm::all(glm::lessThanEqual(glm::abs(a - b), engine::Vector3(eps)));
}
// Same rotation (q and -q are one rotation).
inline bool SameRotation(const engine::Quaternion& a, const engine::Quaternion& b, float eps = 1e-4f) {
  return std::fabs(std::fabs(glm::dot(glm::normalize(a), glm::normalize(b))) - 1.0f) < eps;
}

}  // namespace coretest
