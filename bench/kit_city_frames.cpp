// Frame cost of the kit's city: 25 blocks with 1,000 path points (traffic and sidewalk),
// 200 pooled traffic cars in the road slots (impostors near the camera, the rest parked
// far) and 400 pooled pedestrians, a camera driving along the middle road and back at
// 10 m/s. Then the same streets in a city four times as large (4,000 points, 800 cars,
// 1,600 pedestrians), the extra blocks all far from the camera: the handlers' windows of
// 10 objects a frame are what keep the cost from growing with them. Release build, 60
// frames a second of game time, 20 s to settle then 30 s measured; the machine is
// shared, so take the median of a few runs.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <numeric>
#include <string>
#include <vector>

#include "bench/tempfolder.h"
#include "kit/crowdsim/genericindividual.h"
#include "kit/foundations/wearethemaincamera.h"
#include "kit/roadflow/generictrafficvehicle.h"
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

struct Result {
  int points = 0, cars = 0, pedestrians = 0;
  double meanUs = 0.0, worstUs = 0.0;
  int carsRidingMost = 0, pedestriansOutMost = 0;
};

Result Measure(const scenes::KitCitySize& size) {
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
  for (int i = 0; i < kWarmFrames; ++i) {
    moveCamera();
    e.StepFrames(1, kFrame);
  }
  Result r;
  r.points = size.PathPoints();
  r.cars = size.Cars();
  r.pedestrians = size.Pedestrians();
  std::vector<double> frameUs;
  for (int i = 0; i < kMeasuredFrames; ++i) {
    moveCamera();
    const Clock::time_point start = Clock::now();
    e.StepFrames(1, kFrame);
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
  r.meanUs = Mean(frameUs);
  r.worstUs = Worst(frameUs);
  return r;
}

void Print(const char* title, const Result& r) {
  std::printf("%s: path_points=%d traffic_cars=%d pedestrians=%d frames=%d\n", title, r.points, r.cars,
              r.pedestrians, kMeasuredFrames);
  std::printf("  frame_us_mean=%.0f frame_us_worst=%.0f cars_riding_most=%d pedestrians_out_most=%d\n", r.meanUs,
              r.worstUs, r.carsRidingMost, r.pedestriansOutMost);
}

}  // namespace

// With "base" or "large" only that city is measured.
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
  if (only != "large") Print("kit city", Measure(base));
  if (only != "base") Print("kit city, 4x the far objects", Measure(large));
  return 0;
}
