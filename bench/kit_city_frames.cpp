// Frame cost of the kit's city: 25 blocks with 1,000 path points (traffic and sidewalk),
// 200 pooled traffic cars in the road slots (impostors near the camera, the rest parked
// far) and 400 pooled pedestrians, a camera driving along the middle road and back at
// 10 m/s. Then the same streets in a city four times as large (4,000 points, 800 cars,
// 1,600 pedestrians), the extra blocks all far from the camera: the handlers' windows of
// 10 objects a frame are what keep the cost from growing with them. Release build, 60
// frames a second of game time, 20 s to settle then 30 s measured.
//
// Without an argument the two cities run at once, each in a process of its own (so that
// each has its own peak resident memory), in lock step: the base city plays half a
// second of frames, then the large one the same half second, and so on, so that both
// meet the same load of a shared machine. The ratio of each pair of turns is kept, and
// their median is printed beside the goal with the ratio of the sums. Frames are timed
// in thread CPU. The first frame (build, starts and the first step) too.
//
// `instructions` runs both cities under callgrind (valgrind must be installed) and
// prints the instructions of the first frame and of a measured frame, which no load
// disturbs: the check of the ratios that settles it. `base` or `large` runs one city
// alone, in this process.
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <numeric>
#include <string>
#include <vector>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_START_INSTRUMENTATION
#define CALLGRIND_STOP_INSTRUMENTATION
#define CALLGRIND_ZERO_STATS
#define CALLGRIND_TOGGLE_COLLECT
#define CALLGRIND_DUMP_STATS_AT(name)
#endif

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
constexpr int kTurnFrames = 30;  // one turn of the lock step
constexpr int kTurns = kMeasuredFrames / kTurnFrames;
constexpr float kCameraSpeed = 10.0f;
constexpr float kCameraHeight = 2.0f;

double Median(std::vector<double> v) {
  if (v.empty()) return 0.0;
  std::sort(v.begin(), v.end());
  const size_t n = v.size();
  return n % 2 ? v[n / 2] : 0.5 * (v[n / 2 - 1] + v[n / 2]);
}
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

// One city, built, warmed and then measured turn by turn. Under callgrind the first frame
// and the measured frames are counted apart ("first frame", "measured frames"); the
// benchmark's own counting of the riders is left out.
class City {
 public:
  explicit City(const scenes::KitCitySize& size) {
    CALLGRIND_ZERO_STATS;
    const double firstFrameStart = ThreadCpuMs();
    e_.BeginBuild();
    scenes::BuildKitCity(size);
    eye_ = engine::GameObject::Create("FlyingCamera");
    eye_->SetTag("MainCamera");
    eye_->AddComponent<engine::Camera>();
    eye_->AddComponent<engine::AudioListener>();
    eye_->AddComponent<QVX::Basics::WeAreTheMainCamera>();
    e_.EndBuild();
    // Along the middle road of the base city, out and back.
    z_ = scenes::KitCityCrossing(size, 0, 2).z;
    length_ = scenes::KitCityCrossing(size, 5, 0).x;
    Frame();
    r_.firstFrameCpuMs = ThreadCpuMs() - firstFrameStart;
    CALLGRIND_DUMP_STATS_AT("first frame");
    CALLGRIND_STOP_INSTRUMENTATION;
    for (int i = 1; i < kWarmFrames; ++i) Frame();
    r_.points = size.PathPoints();
    r_.cars = size.Cars();
    r_.pedestrians = size.Pedestrians();
    CALLGRIND_START_INSTRUMENTATION;
    CALLGRIND_ZERO_STATS;
  }

  // Plays one turn of measured frames; returns its thread CPU in ms.
  double Turn() {
    double cpuMs = 0.0;
    for (int i = 0; i < kTurnFrames; ++i, ++measured_) {
      const Clock::time_point start = Clock::now();
      const double cpuStart = ThreadCpuMs();
      Frame();
      cpuMs += ThreadCpuMs() - cpuStart;
      frameUs_.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
      if (measured_ % 60 == 0) CountRiders();
    }
    cpuMs_ += cpuMs;
    return cpuMs;
  }

  Result Finish() {
    CALLGRIND_DUMP_STATS_AT("measured frames");
    CALLGRIND_STOP_INSTRUMENTATION;
    r_.cpuMeanUs = cpuMs_ * 1e3 / measured_;
    for (auto* spline : engine::GameObject::FindObjectsOfType<QVX::Roadflow::TrafficPathSpline>()) {
      r_.slots += spline->SlotCount();
      r_.slotsAsleep += spline->SleepingSlots();
    }
    r_.meanUs = Mean(frameUs_);
    r_.worstUs = Worst(frameUs_);
    r_.peakResidentMiB = PeakResidentMiB();
    return r_;
  }

 private:
  void Frame() {
    travelled_ += kCameraSpeed * kFrame;
    const float lap = std::fmod(travelled_, 2.0f * length_);
    const float x = lap < length_ ? lap : 2.0f * length_ - lap;
    eye_->GetTransform().SetPosition({x, kCameraHeight, z_});
    e_.StepFrames(1, kFrame);
  }
  void CountRiders() {
    CALLGRIND_TOGGLE_COLLECT;
    r_.carsRidingMost = std::max(
        r_.carsRidingMost,
        static_cast<int>(engine::GameObject::FindObjectsOfType<QVX::Roadflow::GenericTrafficVehicle>().size()));
    r_.pedestriansOutMost = std::max(
        r_.pedestriansOutMost,
        static_cast<int>(engine::GameObject::FindObjectsOfType<QVX::Crowdsim::GenericIndividual>().size()));
    CALLGRIND_TOGGLE_COLLECT;
  }

  engine::Engine e_;
  engine::GameObject* eye_ = nullptr;
  float z_ = 0.0f, length_ = 0.0f, travelled_ = 0.0f;
  int measured_ = 0;
  double cpuMs_ = 0.0;
  std::vector<double> frameUs_;
  Result r_;
};

Result Measure(const scenes::KitCitySize& size) {
  City city(size);
  for (int t = 0; t < kTurns; ++t) city.Turn();
  return city.Finish();
}

void Print(const char* title, const Result& r) {
  std::printf("%s: path_points=%d traffic_cars=%d pedestrians=%d frames=%d\n", title, r.points, r.cars,
              r.pedestrians, kMeasuredFrames);
  std::printf("  frame_us_mean=%.0f frame_us_worst=%.0f cars_riding_most=%d pedestrians_out_most=%d\n", r.meanUs,
              r.worstUs, r.carsRidingMost, r.pedestriansOutMost);
  std::printf("  frame_cpu_us_mean=%.0f slots_asleep=%d of %d\n", r.cpuMeanUs, r.slotsAsleep, r.slots);
  std::printf("  first_frame_cpu_ms=%.0f peak_resident_mib=%.0f\n", r.firstFrameCpuMs, r.peakResidentMiB);
}

bool WriteAll(int fd, const void* data, size_t n) { return write(fd, data, n) == static_cast<ssize_t>(n); }
bool ReadAll(int fd, void* data, size_t n) {
  auto* p = static_cast<char*>(data);
  while (n > 0) {
    const ssize_t got = read(fd, p, n);
    if (got <= 0) return false;
    p += got;
    n -= static_cast<size_t>(got);
  }
  return true;
}

// A city in a child process of its own, playing its turns when told to.
class CityProcess {
 public:
  explicit CityProcess(const scenes::KitCitySize& size) {
    int go[2], back[2];
    if (pipe(go) != 0) return;
    if (pipe(back) != 0) {
      close(go[0]);
      close(go[1]);
      return;
    }
    child_ = fork();
    if (child_ == 0) {
      close(go[1]);
      close(back[0]);
      City city(size);
      char c = 0;
      for (int t = 0; t < kTurns; ++t) {
        const double ms = ReadAll(go[0], &c, 1) ? city.Turn() : -1.0;
        if (ms < 0.0 || !WriteAll(back[1], &ms, sizeof ms)) _exit(1);
      }
      const Result r = city.Finish();
      _exit(WriteAll(back[1], &r, sizeof r) ? 0 : 1);
    }
    close(go[0]);
    close(back[1]);
    go_ = go[1];
    back_ = back[0];
    if (child_ < 0) Close();
  }
  ~CityProcess() {
    Close();
    if (child_ > 0) waitpid(child_, nullptr, 0);
  }
  CityProcess(const CityProcess&) = delete;
  CityProcess& operator=(const CityProcess&) = delete;

  // One turn's thread CPU in ms, or a negative number when the child failed.
  double Turn() {
    const char c = 1;
    double ms = -1.0;
    if (go_ < 0 || !WriteAll(go_, &c, 1) || !ReadAll(back_, &ms, sizeof ms)) return -1.0;
    return ms;
  }
  bool Finish(Result& out) {
    const bool got = back_ >= 0 && ReadAll(back_, &out, sizeof out);
    Close();
    int status = 0;
    const bool exited = child_ > 0 && waitpid(child_, &status, 0) == child_;
    child_ = -1;
    return got && exited && WIFEXITED(status) && WEXITSTATUS(status) == 0;
  }

 private:
  void Close() {
    if (go_ >= 0) close(go_);
    if (back_ >= 0) close(back_);
    go_ = back_ = -1;
  }
  pid_t child_ = -1;
  int go_ = -1, back_ = -1;
};

void PrintRatios(const Result& base, const Result& large, const std::vector<double>& turnRatios) {
  const double size = static_cast<double>(large.points) / base.points;
  const double farCars = large.cars - base.cars;
  std::printf("large / base (%.0fx the objects), in lock step:\n", size);
  std::printf("  frame_cpu_us_mean ratio=%.2f, median of %zu turns=%.2f (goal <= 1.15)\n",
              large.cpuMeanUs / base.cpuMeanUs, turnRatios.size(), Median(turnRatios));
  std::printf("  each far car cpu_us_per_frame=%.2f (goal 0)\n", (large.cpuMeanUs - base.cpuMeanUs) / farCars);
  std::printf("  first_frame_cpu ratio=%.2f (goal <= %.0f, linear)\n", large.firstFrameCpuMs / base.firstFrameCpuMs,
              size);
  std::printf("  peak_resident ratio=%.2f (goal <= %.0f)\n", large.peakResidentMiB / base.peakResidentMiB, size);
}

int MeasureInLockStep(const scenes::KitCitySize& base, const scenes::KitCitySize& large) {
  CityProcess b(base), l(large);
  std::vector<double> ratios;
  bool ok = true;
  for (int t = 0; t < kTurns && ok; ++t) {
    // Each city goes first every other turn, so neither always meets what the other left.
    const bool baseFirst = t % 2 == 0;
    const double first = baseFirst ? b.Turn() : l.Turn();
    const double second = baseFirst ? l.Turn() : b.Turn();
    const double baseMs = baseFirst ? first : second, largeMs = baseFirst ? second : first;
    ok = baseMs > 0.0 && largeMs >= 0.0;
    if (ok) ratios.push_back(largeMs / baseMs);
  }
  Result rb, rl;
  const bool finishedBase = b.Finish(rb);
  const bool finishedLarge = l.Finish(rl);
  if (!ok || !finishedBase || !finishedLarge) {
    std::fprintf(stderr, "kit_city_frames: a city's run failed\n");
    return 1;
  }
  Print("kit city", rb);
  Print("kit city, 4x the far objects", rl);
  PrintRatios(rb, rl, ratios);
  return 0;
}

// Instructions of each part callgrind dumped for one run: "first frame", "measured frames".
struct Counts {
  double firstFrame = 0.0, measured = 0.0;
};

Counts ReadCallgrindDumps(const std::string& prefix) {
  Counts c;
  for (int part = 1; part <= 2; ++part) {
    std::ifstream in(prefix + "." + std::to_string(part));
    std::string line, trigger;
    double total = 0.0;
    while (std::getline(in, line)) {
      if (line.rfind("desc: Trigger:", 0) == 0) trigger = line;
      if (line.rfind("summary:", 0) == 0 || line.rfind("totals:", 0) == 0) total = std::atof(line.c_str() + line.find(':') + 1);
    }
    if (trigger.find("first frame") != std::string::npos) c.firstFrame = total;
    if (trigger.find("measured frames") != std::string::npos) c.measured = total;
  }
  return c;
}

// Runs each city under callgrind, both at once, and compares their instructions.
int MeasureInstructions(const std::string& folder) {
  const char* cities[2] = {"base", "large"};
  // The program's own path: under valgrind, /proc/self/exe would name valgrind.
  std::error_code error;
  const std::string self = std::filesystem::read_symlink("/proc/self/exe", error).string();
  if (error) return 1;
  pid_t children[2];
  for (int k = 0; k < 2; ++k) {
    children[k] = fork();
    if (children[k] == 0) {
      // Its own figures, slowed down by valgrind, mean nothing here.
      if (FILE* quiet = std::freopen("/dev/null", "w", stdout); !quiet) _exit(1);
      const std::string out = "--callgrind-out-file=" + folder + "/" + cities[k];
      execlp("valgrind", "valgrind", "--tool=callgrind", "--quiet", out.c_str(), self.c_str(), cities[k],
             static_cast<char*>(nullptr));
      _exit(127);
    }
  }
  bool ok = true;
  for (const pid_t child : children) {
    int status = 0;
    ok = child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0 && ok;
  }
  const Counts b = ReadCallgrindDumps(folder + "/base"), l = ReadCallgrindDumps(folder + "/large");
  if (!ok || b.measured <= 0.0 || b.firstFrame <= 0.0) {
    std::fprintf(stderr, "kit_city_frames: the runs under callgrind failed (is valgrind installed?)\n");
    return 1;
  }
  std::printf("instructions (callgrind), base and large city:\n");
  std::printf("  first_frame base=%.0f large=%.0f ratio=%.2f (goal <= 4, linear)\n", b.firstFrame, l.firstFrame,
              l.firstFrame / b.firstFrame);
  std::printf("  frame_mean base=%.0f large=%.0f ratio=%.3f (goal <= 1.15)\n", b.measured / kMeasuredFrames,
              l.measured / kMeasuredFrames, l.measured / b.measured);
  return 0;
}

}  // namespace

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
  if (only == "instructions") return MeasureInstructions(data.Path().string());
  if (!only.empty()) return 0;
  return MeasureInLockStep(base, large);
}
