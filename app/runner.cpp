#include "app/runner.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <fmt/format.h>

#include "app/inputscript.h"
#include "app/optionchecks.h"
#include "app/shippeddata.h"
#include "platform/core/cleantext.h"
#include "platform/core/runstats.h"
#include "platform/core/stopsignal.h"
#include "platform/input/inputsystem.h"
#include "platform/navigation/navmeshstore.h"
#include "platform/files/datapaths.h"
#include "platform/files/files.h"
#include "platform/files/filewriter.h"
#include "platform/files/folderlock.h"
#include "platform/net/fakehttptransport.h"
#include "platform/net/http.h"
#include "platform/prefs/playerprefs.h"
#include "platform/prefs/sqliteprefsstore.h"
#include "platform/services/scripteddevice.h"
#include "platform/services/scriptedgameservices.h"
#include "platform/services/scriptedpushservice.h"
#include "platform/services/scriptedwebviewbridge.h"
#include "platform/services/services.h"
#include "platform/services/wallclock.h"

namespace app {

using namespace engine;

std::string DefaultDataDir() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/ironquake";
  if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/ironquake";
  return "ironquake-data";
}

std::string ShippedNavMeshDir() {
  const std::filesystem::path& data = ShippedDataDir();
  return data.empty() ? std::string() : (data / "navmesh").string();
}

namespace {

// A script of one action for each frame of a long run is a few megabytes.
constexpr uintmax_t kMaxInputScriptBytes = 64u << 20;

// The machine the game believes it runs on. Every outside service has a local
// stand-in; HTTP is real only when asked (a play run asks, for its feed server).
void SetUpServices(const RunOptions& options) {
  auto device = std::make_shared<ScriptedDevice>();
  for (const std::string& fact : options.deviceFacts) {
    size_t eq = fact.find('=');
    if (eq == std::string::npos) {
      Debug::LogWarning("device fact '" + fact + "' is not name=value; ignored");
      continue;
    }
    device->SetFact(fact.substr(0, eq), fact.substr(eq + 1));
  }
  Services::SetDevice(device);
  Services::SetPush(std::make_shared<ScriptedPushService>());
  Services::SetGames(std::make_shared<ScriptedGameServices>());
  Services::SetWebView(std::make_shared<ScriptedWebViewBridge>());
  if (options.network) Http::SetTransport(nullptr);
  else Http::SetTransport(std::make_shared<FakeHttpTransport>());
  // Paced runs meet the network as a phone does; unpaced ones repeat exactly.
  Http::SetLockstep(!options.realtime);
  FileWriter::SetLockstep(!options.realtime);
  // Unpaced, the device's calendar moves with the frames from the moment the run
  // starts, so how fast the machine steps never changes what the game reads off it.
  if (!options.realtime) {
    const WallClock::TimePoint start = WallClock::Now();
    WallClock::Set([start] {
      const Engine* engine = Engine::CurrentOrNull();
      const std::chrono::duration<double> played(engine ? engine->TimeData().unscaledTime : 0.0);
      return start + std::chrono::duration_cast<WallClock::TimePoint::duration>(played);
    });
  }
}

// Why the run's scene options name no scene of the engine's registry; "" when each
// names one or is not given.
std::string SceneRefusal(const RunOptions& options, const Engine& engine) {
  std::vector<std::string> known;
  for (const auto& [index, entry] : engine.SceneRegistry()) known.push_back(entry.name);
  for (const auto& [option, scene] : {std::pair{"--until-scene", &options.untilScene}, std::pair{"--scene", &options.startScene}}) {
    if (scene->empty()) continue;
    if (std::string refusal = checks::UnknownScene(option, *scene, known); !refusal.empty()) return refusal;
  }
  return {};
}

RunResult Refused(std::string why) {
  RunResult refused;
  refused.stopReason = "refused";
  refused.refusal = std::move(why);
  return refused;
}

}  // namespace

void LimitRunThatEndsItself(RunOptions& options, bool endsItself, double seconds) {
  if (endsItself && options.autopilot && options.inputScript.empty() && !options.seconds && !options.frames)
    options.seconds = seconds;
}

RunResult Run(const RunOptions& asked, const RunContent& content) {
  RunOptions options = asked;
  // A rooms server's answers and its other players come in wall time: a run that did
  // not wait for them would play its whole match before the first answer came.
  if (options.roomsServer && !options.realtime) {
    Debug::Log("rooms: a rooms server keeps wall time, so this run is paced in real time");
    options.realtime = true;
  }
  // A refused option leaves nothing on disk: the scenes are known before the data
  // folder, its lock or its store is made.
  {
    Engine registry;
    if (content.registerScenes) content.registerScenes();
    if (std::string why = SceneRefusal(options, registry); !why.empty()) return Refused(std::move(why));
  }
  DataPaths::SetDataDir(options.dataDir);
  const std::filesystem::path folder = DataPaths::PersistentDataPath();
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);  // a failure shows when the store opens
  std::string why;
  const std::optional<FolderLock> lock = FolderLock::Take(folder, why);
  if (!lock) return Refused(std::move(why));
  // Past every refusal: a --log file is emptied only now, and gets the lines held so far.
  if (!Debug::StartOutput(&why)) return Refused("--log: " + why);
  // Scenes' navigation meshes ship with the game; one that is out of date is built
  // once and kept in the data folder.
  if (options.shippedNavMeshes && ShippedDataDir().empty())
    Debug::LogWarning(ShippedDataMissing() + ": no feeds are served and every navigation mesh is built");
  NavMeshStore::SetShippedFolder(options.shippedNavMeshes ? ShippedNavMeshDir() : std::string());
  NavMeshStore::SetFolder(DataPaths::DataPath() / "navmesh");
  PlayerPrefs::OpenDataFolder(folder);
  SetUpServices(options);
  FileWriter::ForgetLedger();
  FileWriter::Start();
  RunResult result = RunEngine(options, content);
  const bool prefsSaved = PlayerPrefs::Close();
  if (!prefsSaved) FileWriter::Refuse(folder / SqlitePrefsStore::kFileName);  // named with the others below
  FileWriter::Stop();  // every save the run made is on disk, or has failed, from here on
  if (content.afterSaves) content.afterSaves();
  const std::vector<std::filesystem::path> unsaved = FileWriter::Unsaved();
  for (const auto& path : unsaved) Debug::LogWarning("not saved in this run: " + EscapeText(path.string()));
  // Writes into a folder deleted during the run succeed, and are lost with it.
  const std::string lost = lock->Lost();
  if (!lost.empty())
    Debug::LogWarning("not saved in this run: the data folder " + EscapeText(folder.string()) + " went away during it (" +
                      EscapeText(lost) + "), and its store with it");
  result.saved = prefsSaved && unsaved.empty() && lost.empty();
  Services::Reset();
  return result;
}

RunResult RunEngine(const RunOptions& options, const RunContent& content) {
  using Clock = std::chrono::steady_clock;
  const auto started = Clock::now();
  const int fps = options.fps > 0 ? options.fps : 60;
  const float dt = 1.0f / static_cast<float>(fps);

  Engine engine;
  RunResult result;
  std::optional<ActionPlayer> actions;
  if (!options.inputScript.empty()) {
    // Named by the user: a FIFO or a device is read as asked, though never without end.
    const FileResult<std::string> text = Files::ReadNamedFile(options.inputScript, kMaxInputScriptBytes);
    std::string error = text ? "" : "cannot read input script " + options.inputScript + " (" + text.Message() + ")";
    std::optional<InputScript> script;
    if (error.empty()) script = ParseInputScript(text.Value(), &error);
    if (!script) {
      Debug::LogError(error);
      result.stopReason = "bad-script";
      return result;
    }
    engine.Service<InputSystem>().SetDriver(std::move(script->input));
    actions.emplace(std::move(script->actions));
  }
  Random::InitState(options.seed);
  RunStats::Clear();
  if (content.registerScenes) content.registerScenes();
  if (engine.SceneRegistry().empty()) {
    Debug::LogError("no scene is registered at build index 0");
    result.stopReason = "no-scenes";
    return result;
  }
  if (std::string why = SceneRefusal(options, engine); !why.empty()) return Refused(std::move(why));
  if (options.startScene.empty()) SceneManager::LoadScene(engine.SceneRegistry().begin()->first);
  else if (options.startIn) options.startIn(options.startScene);
  else SceneManager::LoadScene(options.startScene);

  // Without a limit a run stops after a minute. Both limits count frames, never the
  // game's scaled clock, which a pause stops.
  const double seconds = options.seconds.value_or(options.frames ? 1e18 : limits::kSeconds);
  const long long frames = options.frames.value_or(-1);
  double stepUsTotal = 0.0;
  for (;;) {
    if (frames >= 0 && result.frames >= frames) {
      result.stopReason = "frames";
      break;
    }
    if (static_cast<double>(result.frames) / fps + 1e-9 >= seconds) {
      result.stopReason = "seconds";
      break;
    }
    if (actions) actions->Tick();
    if (content.onFrame) content.onFrame();
    const auto frameStart = Clock::now();
    engine.Step(dt);
    const double stepUs = std::chrono::duration<double, std::micro>(Clock::now() - frameStart).count();
    stepUsTotal += stepUs;
    result.frameUsWorst = std::max(result.frameUsWorst, stepUs);
    ++result.frames;
    if (engine.QuitRequested()) {
      result.stopReason = "quit";
      break;
    }
    if (!options.untilScene.empty() && engine.ActiveScene().name == options.untilScene) {
      result.stopReason = "scene";
      break;
    }
    if (StopSignal::Received()) {
      result.stopReason = "signal";
      break;
    }
    if (options.realtime)
      StopSignal::SleepUntil(frameStart + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(dt)));
  }
  if (result.frames > 0) result.frameUsMean = stepUsTotal / static_cast<double>(result.frames);
  result.gameSeconds = engine.TimeData().time;
  result.scene = engine.ActiveScene().name;
  result.wallMs = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - started).count();
  return result;
}

std::string SummaryLine(const RunResult& r) {
  std::string line = fmt::format(
      "summary: frames={} game_seconds={:.3f} scene={} wall_ms={} stop={} frame_us_mean={:.0f} frame_us_worst={:.0f}",
      r.frames, r.gameSeconds, r.scene.empty() ? "none" : r.scene, r.wallMs, r.stopReason, r.frameUsMean,
      r.frameUsWorst);
  if (r.saved) line += *r.saved ? " saved=yes" : " saved=no";
  for (const auto& [key, value] : RunStats::All()) line += " " + key + "=" + value;
  return line;
}

}  // namespace app
