// Frame cost of the kit's city: 25 blocks with 1,000 path points (traffic and sidewalk),
// 200 pooled traffic cars in the road slots (impostors near the camera, the rest parked
// far) and 400 pooled pedestrians, a camera driving along the middle road and back at
// 10 m/s. Then the same streets in a city four times as large (4,000 points, 800 cars,
// 1,600 pedestrians), the extra blocks all far from the camera: the handlers' windows of
// 10 objects a frame are what keep the cost from growing with them. Release build, 60
// frames a second of game time, 20 s to settle then 30 s measured; the machine is
// shared, so take the median of a few runs. Without an argument each city runs in a
// process of its own, so that each has its own peak resident memory, and the ratios of
// the large city to the base one are printed beside their goals. The first frame (build,
// starts and the first step) is timed in thread CPU, which a loaded machine disturbs less.
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <numeric>
#include <string>
#include <vector>

#include "bench/tempfolder.h"
#include "kit/crowdsim/genericindividual.h"
#include "kit/foundations/wearethemaincamera.h"
#include "kit/roadflow/generictrafficvehicle.h"
#include "kit/roadflow/trafficpathspline.h"
#include "platform/audio/audiolistener.h"
#include "platform/core/core.h"
#include "platform/render/camera.h"
#include "scenes/kit/kitcity.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr float kFrame = 1.0f / 60.0f;
// Long enough for the pedestrian handler's window of 10 points a frame to pass over all
// 4,000 points of the large city once: its first update fills every point, wherever it
// lies, and only that pass takes the far ones back.
constexpr int kWarmFrames = 20 * 60;
constexpr int kMeasuredFrames = 30 * 60;
constexpr float kCameraSpeed = 10.0f;
constexpr float kCameraHeight = 2.0f;

double Mean(const std::vector<double>& v) {
  return v.empty() ? 0.0 : std::accumulate(v.begin(), v.end(), 0.0) / static_cast<double>(v.size());
}
double Worst(const std::vector<double>& v) { return v.empty() ? 0.0 : *std::max_element(v.begin(), v.end()); }

scenes::KitCitySize BaseCity() {
  scenes::KitCitySize size;
  size.blocksX = 5;
  size.blocksZ = 5;
  size.trafficPointsPerSide = 5;
  size.pedestrianPointsPerSide = 5;  // 25 blocks x 4 sides x 10 = 1,000 points
  size.slotsPerLoop = 8;             // 200 slots for the 200 cars
  size.carTemplates = 4;
  size.carsPerTemplate = 50;
  size.pedestrianTemplates = 4;
  size.pedestriansPerTemplate = 100;
  return size;
}

double ThreadCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

// The process's peak resident memory, from the kernel's own count.
double PeakResidentMiB() {
  std::ifstream status("/proc/self/status");
  std::string key;
  while (status >> key) {
    if (key == "VmHWM:") {
      double kib = 0.0;
      status >> kib;
      return kib / 1024.0;
    }
    std::getline(status, key);
  }
  return 0.0;
}

// Plain numbers only: a child process hands it back through a pipe.
struct Result {
  int points = 0, cars = 0, pedestrians = 0;
  double meanUs = 0.0, worstUs = 0.0;
  int carsRidingMost = 0, pedestriansOutMost = 0;
  double firstFrameCpuMs = 0.0, peakResidentMiB = 0.0;
  double cpuMeanUs = 0.0;  // thread CPU a frame: the ratios use it
  int slotsAsleep = 0, slots = 0;
};

Result Measure(const scenes::KitCitySize& size) {
  const double firstFrameStart = ThreadCpuMs();
  engine::Engine e;
  e.BeginBuild();
  scenes::BuildKitCity(size);
  engine::GameObject* eye = engine::GameObject::Create("FlyingCamera");
  eye->SetTag("MainCamera");
  eye->AddComponent<engine::Camera>();
  eye->AddComponent<engine::AudioListener>();
  eye->AddComponent<QVX::Basics::WeAreTheMainCamera>();
  e.EndBuild();

  // Along the middle road of the base city, out and back.
  const float z = scenes::KitCityCrossing(size, 0, 2).z;
  const float length = scenes::KitCityCrossing(size, 5, 0).x;
  float travelled = 0.0f;
  auto moveCamera = [&] {
    travelled += kCameraSpeed * kFrame;
    const float lap = std::fmod(travelled, 2.0f * length);
    const float x = lap < length ? lap : 2.0f * length - lap;
    eye->GetTransform().SetPosition({x, kCameraHeight, z});
  };
  Result r;
  for (int i = 0; i < kWarmFrames; ++i) {
    moveCamera();
    e.StepFrames(1, kFrame);
    if (i == 0) r.firstFrameCpuMs = ThreadCpuMs() - firstFrameStart;
  }
  r.points = size.PathPoints();
  r.cars = size.Cars();
  r.pedestrians = size.Pedestrians();
  std::vector<double> frameUs;
  double cpuMs = 0.0;
  for (int i = 0; i < kMeasuredFrames; ++i) {
    moveCamera();
    const Clock::time_point start = Clock::now();
    const double cpuStart = ThreadCpuMs();
    e.StepFrames(1, kFrame);
    cpuMs += ThreadCpuMs() - cpuStart;
    frameUs.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
    if (i % 60 == 0) {
      r.carsRidingMost = std::max(
          r.carsRidingMost,
          static_cast<int>(engine::GameObject::FindObjectsOfType<QVX::Roadflow::GenericTrafficVehicle>().size()));
      r.pedestriansOutMost = std::max(
          r.pedestriansOutMost,
          static_cast<int>(engine::GameObject::FindObjectsOfType<QVX::Crowdsim::GenericIndividual>().size()));
    }
  }
  r.cpuMeanUs = cpuMs * 1e3 / kMeasuredFrames;
  for (auto* spline : engine::GameObject::FindObjectsOfType<QVX::Roadflow::TrafficPathSpline>()) {
    r.slots += spline->SlotCount();
    r.slotsAsleep += spline->SleepingSlots();
  }
  r.meanUs = Mean(frameUs);
  r.worstUs = Worst(frameUs);
  r.peakResidentMiB = PeakResidentMiB();
  return r;
}

void Print(const char* title, const Result& r) {
  std::printf("%s: path_points=%d traffic_cars=%d pedestrians=%d frames=%d\n", title, r.points, r.cars,
              r.pedestrians, kMeasuredFrames);
  std::printf("  frame_us_mean=%.0f frame_us_worst=%.0f cars_riding_most=%d pedestrians_out_most=%d\n", r.meanUs,
              r.worstUs, r.carsRidingMost, r.pedestriansOutMost);
  std::printf("  frame_cpu_us_mean=%.0f slots_asleep=%d of %d\n", r.cpuMeanUs, r.slotsAsleep, r.slots);
  std::printf("  first_frame_cpu_ms=%.0f peak_resident_mib=%.0f\n", r.firstFrameCpuMs, r.peakResidentMiB);
}

// Measures the city in a child process and reads its result back; false if it failed.
bool MeasureApart(const scenes::KitCitySize& size, Result& out) {
  int ends[2];
  if (pipe(ends) != 0) return false;
  const pid_t child = fork();
  if (child < 0) return false;
  if (child == 0) {
    close(ends[0]);
    const Result r = Measure(size);
    const bool sent = write(ends[1], &r, sizeof r) == static_cast<ssize_t>(sizeof r);
    _exit(sent ? 0 : 1);
  }
  close(ends[1]);
  const bool got = read(ends[0], &out, sizeof out) == static_cast<ssize_t>(sizeof out);
  close(ends[0]);
  int status = 0;
  waitpid(child, &status, 0);
  return got && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void PrintRatios(const Result& base, const Result& large) {
  const double size = static_cast<double>(large.points) / base.points;
  const double farCars = large.cars - base.cars;
  std::printf("large / base (%.0fx the objects):\n", size);
  std::printf("  frame_cpu_us_mean ratio=%.2f (goal <= 1.15)\n", large.cpuMeanUs / base.cpuMeanUs);
  std::printf("  each far car cpu_us_per_frame=%.2f (goal 0)\n", (large.cpuMeanUs - base.cpuMeanUs) / farCars);
  std::printf("  first_frame_cpu ratio=%.2f (goal <= %.0f, linear)\n", large.firstFrameCpuMs / base.firstFrameCpuMs,
              size);
  std::printf("  peak_resident ratio=%.2f (goal <= %.0f)\n", large.peakResidentMiB / base.peakResidentMiB, size);
}

}  // namespace

// With "base" or "large" only that city is measured, in this process.
int main(int argc, char** argv) {
  engine::Debug::SetQuiet(true);
  const bench::TempFolder data("bench-kit-city");  // whatever the kit stores
  data.UseAsData();
  const std::string only = argc > 1 ? argv[1] : "";
  const scenes::KitCitySize base = BaseCity();
  scenes::KitCitySize large = base;
  large.blocksZ = base.blocksZ * 4;  // the same streets, three more cities of blocks beyond them
  large.carsPerTemplate *= 4;
  large.pedestriansPerTemplate *= 4;
  if (only == "base") Print("kit city", Measure(base));
  if (only == "large") Print("kit city, 4x the far objects", Measure(large));
  if (!only.empty()) return 0;
  Result b, l;
  if (!MeasureApart(base, b) || !MeasureApart(large, l)) {
    std::fprintf(stderr, "kit_city_frames: a city's run failed\n");
    return 1;
  }
  Print("kit city", b);
  Print("kit city, 4x the far objects", l);
  PrintRatios(b, l);
  return 0;
}
