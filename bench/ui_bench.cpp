// Frame cost of a canvas of 500 widgets (panels of images and buttons) while nothing on
// it changes and no pointer moves, beside what such a frame cost when every rect was
// laid out and the resting mouse was looked under every frame. Counters: this frame in
// microseconds, the earlier frame measured beside it, their ratio and the target ratio.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "platform/core/core.h"
#include "platform/ui/ui.h"

namespace {

using namespace engine;

constexpr float kFrame = 1.0f / 60.0f;

GameObject* Widget(const std::string& name, GameObject* parent, Vector2 at, Vector2 size) {
  GameObject* o = GameObject::Create(name, &parent->GetTransform());
  RectTransform& rt = RectTransform::Of(*o);
  rt.SetAnchoredPosition(at);
  rt.SetSizeDelta(size);
  o->AddComponent<Image>();
  return o;
}

// 50 panels of 9 widgets each, every third a button: 500 widgets.
GameObject* BuildCanvas() {
  GameObject* canvas = GameObject::Create("Canvas");
  canvas->AddComponent<Canvas>();
  canvas->AddComponent<GraphicRaycaster>();
  for (int p = 0; p < 50; ++p) {
    GameObject* panel = Widget("Panel" + std::to_string(p), canvas, {-600.0f + 24.0f * p, 0.0f}, {120, 300});
    for (int w = 0; w < 9; ++w) {
      GameObject* o = Widget("W" + std::to_string(w), panel, {0.0f, -120.0f + 30.0f * w}, {100, 24});
      if (w % 3 == 0) o->AddComponent<Button>();
    }
  }
  return canvas;
}

template <class F>
double UsPerFrame(F&& frame) {
  constexpr int kFrames = 200;
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < kFrames; ++i) frame();
  return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count() / kFrames;
}

void BM_StillCanvasOf500(benchmark::State& state) {
  Debug::SetQuiet(true);
  Engine engine;
  GameObject* canvas = BuildCanvas();
  engine.Step(kFrame);
  for (auto _ : state) engine.Step(kFrame);
  const double now = UsPerFrame([&] { engine.Step(kFrame); });
  // The earlier frame: the same step, plus the whole layout and the look under the mouse.
  const double before = UsPerFrame([&] {
    engine.Step(kFrame);
    canvas->GetComponent<Canvas>()->SyncLayout();
    benchmark::DoNotOptimize(EventSystem::Current().RaycastAll({0.0f, 0.0f}));
  });
  state.counters["us"] = now;
  state.counters["before_us"] = before;
  state.counters["ratio"] = now / before;
  state.counters["target_ratio"] = 0.05;
}
BENCHMARK(BM_StillCanvasOf500)->Unit(benchmark::kMicrosecond);

}  // namespace
