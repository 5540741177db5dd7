#pragma once
// Boots a scene registry at build index 0 and steps the engine frame by frame,
// headless and as fast as it can (or paced in real time), then prints a summary.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/core.h"

namespace app {

struct RunOptions {
  int fps = 60;
  std::optional<long long> frames;
  std::optional<double> seconds;  // frames times their length, whatever the game's time scale
  std::string untilScene;
  bool realtime = false;
  uint64_t seed = 1;
  std::string dataDir;
  std::string logLevel = "debug";
  std::string logFile;
  std::vector<std::string> deviceFacts;  // name=value, e.g. graphicsMemoryMB=512
  std::string inputScript;               // a file of timed input (see inputscript.h)
  bool network = false;                  // real HTTP; else every request fails as with no network
  // The rooms service is a server on the network: it keeps wall time, so the run is paced.
  bool roomsServer = false;
  std::string startScene;                // a registered scene to start in instead of build index 0
  // How the content enters startScene; by default the scene is loaded alone.
  std::function<void(const std::string&)> startIn;
  bool shippedNavMeshes = true;          // read the navigation meshes baked into the game's data
  // Off: the runner presses nothing and plays nothing; only the script (or nobody) drives.
  // Every command's per-frame driver reads it, the game's and the kit's alike.
  bool autopilot = true;
};

struct RunResult {
  long long frames = 0;
  double gameSeconds = 0.0;
  std::string scene;
  long long wallMs = 0;
  std::string stopReason;  // frames, seconds, scene, quit, signal, no-scenes, bad-script, refused
  std::string refusal;     // why the run did not start (stopReason "refused")
  // Runs on a data folder: whether the last write of every file the run stores (the
  // preferences, the kit's files) reached the disk.
  std::optional<bool> saved;
  // Wall time of one engine step, in microseconds: mean and worst over the run.
  double frameUsMean = 0.0;
  double frameUsWorst = 0.0;
};

// What a run plugs in: the scenes it registers and, optionally, a per-frame driver
// that plays as a person would.
struct RunContent {
  std::function<void()> registerScenes;
  std::function<void()> onFrame;  // called before every frame step
  // Called once every save of the run is on disk (or has failed), before the summary:
  // what a summary says of the files then holds whatever the writer's timing was.
  std::function<void()> afterSaves = {};
};

// The game-time limit of a run given neither --seconds nor --frames: a minute, unless
// an autopilot plays a road that ends the run by itself, which may take longer.
namespace limits {
inline constexpr double kSeconds = 60.0;
inline constexpr double kLevelSeconds = 900.0;    // the game's road through a level and home
inline constexpr double kKitTourSeconds = 600.0;  // the kit's whole tour takes about 270 s
inline constexpr double kKitRoadSeconds = 300.0;  // one kit scene's road
}  // namespace limits

// Gives `options` the limit `seconds` when it has neither limit and `endsItself`: the
// autopilot plays (no script) a road that quits by itself.
void LimitRunThatEndsItself(RunOptions& options, bool endsItself, double seconds);

// Opens the stored state in options.dataDir, plays, and closes it again.
RunResult Run(const RunOptions& options, const RunContent& content);
// Plays on whatever stored state and services are set up (tests use this).
RunResult RunEngine(const RunOptions& options, const RunContent& content);
std::string SummaryLine(const RunResult& result);
// The user's data folder for the stored state: $XDG_DATA_HOME/ironquake, else ~/.local/share/ironquake.
std::string DefaultDataDir();
// The game's read-only folder of baked navigation meshes (ironquake bake-navmesh writes
// it); empty when the binary finds no shipped data.
std::string ShippedNavMeshDir();

}  // namespace app
