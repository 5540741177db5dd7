// Frame cost of the kit's circuit crowded with 24 AI cars on wheel colliders, lapping
// with their avoidance casts, skid marks and four-channel engine sound, the follow
// camera on the first of them: the mean and worst frame and, separately, the mean and
// worst physics step (the world's step with every wheel collider, timed between two
// services that run first and last at that point of the frame). Release build, 60
// frames a second of game time, 5 s to get going then 30 s measured.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <numeric>
#include <string>
#include <vector>

#include "bench/tempfolder.h"
#include "kit/foundations/wearethemaincamera.h"
#include "kit/garage/carcamera.h"
#include "kit/garage/carcontroller.h"
#include "kit/garage/skidmark.h"
#include "platform/audio/audiolistener.h"
#include "platform/audio/audiosource.h"
#include "platform/core/core.h"
#include "platform/core/service.h"
#include "platform/render/camera.h"
#include "scenes/kit/kitracecar.h"
#include "scenes/kit/kitracescene.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kCars = 24;
constexpr float kFrame = 1.0f / 60.0f;
constexpr int kWarmFrames = 5 * 60;
constexpr int kMeasuredFrames = 30 * 60;

struct StepClock {
  Clock::time_point start{};
  bool measuring = false;
  std::vector<double> stepUs;
};
StepClock steps;

class StepStart : public engine::EngineService {
 public:
  explicit StepStart(engine::Engine&) {}
  int Order() const override { return -1000000; }
  void OnPhysicsStep(float) override { steps.start = Clock::now(); }
};
class StepEnd : public engine::EngineService {
 public:
  explicit StepEnd(engine::Engine&) {}
  int Order() const override { return 1000000; }
  void OnPhysicsStep(float) override {
    if (steps.measuring)
      steps.stepUs.push_back(std::chrono::duration<double, std::micro>(Clock::now() - steps.start).count());
  }
};

double Mean(const std::vector<double>& v) { return v.empty() ? 0.0 : std::accumulate(v.begin(), v.end(), 0.0) / static_cast<double>(v.size()); }
double Worst(const std::vector<double>& v) { return v.empty() ? 0.0 : *std::max_element(v.begin(), v.end()); }

}  // namespace

int main() {
  engine::Debug::SetQuiet(true);
  const bench::TempFolder data("bench-kit-race");  // whatever the kit stores
  data.UseAsData();
  engine::Engine e;
  e.Service<StepStart>();
  e.Service<StepEnd>();
  QVX::Garage::CarController* first = nullptr;
  e.BeginBuild();
  scenes::BuildKitCircuit();
  // Spread along the circuit, each aiming at the waypoint after the one it stands on.
  const std::vector<engine::Vector3> points = scenes::KitCircuitPoints();
  const int n = static_cast<int>(points.size());
  for (int k = 0; k < kCars; ++k) {
    const int at = k % n;
    const engine::Vector3 here = points[static_cast<size_t>(at)];
    const engine::Vector3 next = points[static_cast<size_t>((at + 1) % n)];
    const engine::Vector3 lane = k < n ? engine::Vector3(0.0f) : engine::Vec3::Normalize(engine::Vec3::Cross({0, 1, 0}, next - here)) * 5.0f;
    const float yaw = engine::Quat::ToEuler(engine::Quat::LookRotation(next - here)).y;
    auto* car = scenes::BuildKitRaceCar("AICar" + std::to_string(k), here + lane + engine::Vector3(0.0f, 0.9f, 0.0f), yaw, true);
    car->actualWayPointIndex = (at + 1) % n;
    if (!first) first = car;
  }
  engine::GameObject* eye = engine::GameObject::Create("CarCamera");
  eye->SetTag("MainCamera");
  eye->AddComponent<engine::Camera>();
  eye->AddComponent<engine::AudioListener>();
  eye->AddComponent<QVX::Basics::WeAreTheMainCamera>();
  eye->AddComponent<QVX::Garage::CarCamera>()->vehicleController.Reset(first);
  e.EndBuild();

  e.StepFrames(kWarmFrames, kFrame);
  std::vector<double> frameUs;
  steps.measuring = true;
  for (int i = 0; i < kMeasuredFrames; ++i) {
    const Clock::time_point start = Clock::now();
    e.StepFrames(1, kFrame);
    frameUs.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
  }
  steps.measuring = false;

  int marks = 0, sources = 0, passed = 0;
  for (auto* ring : engine::GameObject::FindObjectsOfType<QVX::Garage::Skidmark>()) marks += ring->numMarks;
  for (auto* car : engine::GameObject::FindObjectsOfType<QVX::Garage::CarController>()) {
    sources += static_cast<int>(car->GetGameObject().GetComponents<engine::AudioSource>().size());
    passed += car->GetActualWayPointIndex();
  }
  std::printf("kit circuit, %d AI cars, %d frames of %.4f s\n", kCars, kMeasuredFrames, kFrame);
  std::printf("frame_us_mean=%.0f frame_us_worst=%.0f\n", Mean(frameUs), Worst(frameUs));
  std::printf("physics_step_us_mean=%.0f physics_step_us_worst=%.0f steps=%zu\n", Mean(steps.stepUs),
              Worst(steps.stepUs), steps.stepUs.size());
  std::printf("skid_marks=%d engine_sources=%d\n", marks, sources);
  return 0;
}
