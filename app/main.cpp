// ironquake: the headless game runner and its tools.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <iostream>

#include <CLI/CLI.hpp>
#include <fmt/format.h>
#include <fmt/ranges.h>

#include "ads/servicesettings.h"
#include "ads/xmlreader.h"
#include "app/bakenavmesh.h"
#include "app/feedsource.h"
#include "app/optionchecks.h"
#include "app/prefscommand.h"
#include "app/roomsserver.h"
#include "app/runlog.h"
#include "app/runner.h"
#include "app/shippeddata.h"
#include "platform/rooms/roomsserver.h"
#include "kit/foundations/kitsceneregistry.h"
#include "platform/core/standardoutput.h"
#include "platform/core/stopsignal.h"
#include "scenes/demo/demoscenes.h"
#include "scenes/game/autopilot.h"
#include "scenes/game/developerstart.h"
#include "scenes/game/gamescenes.h"
#include "scenes/kit/kitautopilot.h"
#include "scenes/kit/kitcitymissionpilot.h"
#include "scenes/kit/kitscenes.h"
#include "scenes/menu/onlineautopilot.h"

namespace {

// Every option states its own check: a refused value ends the program with the reason.
// `longer` tells when a run without a limit plays longer than the default minute.
void AddRunOptions(CLI::App& cmd, app::RunOptions& o, const std::string& longer = "") {
  o.dataDir = app::DefaultDataDir();
  cmd.add_option("--fps", o.fps, fmt::format("frames per second of game time (default {})", o.fps))
      ->check(CLI::Range(1, 1000));
  cmd.add_option("--frames", o.frames, "stop after N frames")->check(app::checks::Frames());
  cmd.add_option("--seconds", o.seconds,
                 fmt::format("stop after S seconds, counted in frames whatever the game's time scale (default "
                             "without --frames: {:g}{})",
                             app::limits::kSeconds, longer))
      ->check(app::checks::Seconds());
  cmd.add_option("--until-scene", o.untilScene, "stop once this scene is active (one of the registered scenes)");
  cmd.add_flag("--realtime", o.realtime, "pace frames in real time");
  cmd.add_option("--seed", o.seed, fmt::format("random seed (default {})", o.seed))->check(app::checks::Seed());
  cmd.add_option("--data-dir", o.dataDir, "folder of the stored state (default: the user's data folder)")
      ->check(app::checks::NonEmpty());
  cmd.add_option("--log-level", o.logLevel, "debug, warning or error")
      ->check(CLI::IsMember({"debug", "warning", "error"}));
  cmd.add_option("--log", o.logFile, "write the log to FILE instead of standard output")
      ->check(app::checks::LogFile());
  cmd.add_option("--input", o.inputScript, "play the timed input of FILE (clicks, keys, touches, virtual controls)")
      ->check(app::checks::InputFile());
  cmd.add_option_function<std::string>(
         "--autopilot", [&o](const std::string& v) { o.autopilot = v == "on"; },
         "on (default) or off: off, the runner presses no button and only the --input script plays")
      ->check(CLI::IsMember({"on", "off"}));
  cmd.add_option("--device", o.deviceFacts,
                 "a device fact as name=value (graphicsMemoryMB, processorCount, maxTextureSize, shaderLevel, "
                 "reachability, sleepTimeout, fullScreen, applicationIdentifier, platformName); repeatable");
}

engine::LogLevel ParseLevel(const std::string& s) {
  if (s == "error") return engine::LogLevel::Error;
  if (s == "warning") return engine::LogLevel::Warning;
  return engine::LogLevel::Debug;
}

int Play(const app::RunOptions& o, const app::RunContent& content) {
  if (std::string why = app::ReserveRunLog(ParseLevel(o.logLevel), o.logFile, o.dataDir); !why.empty()) {
    std::cerr << "--log: " << why << "\n";
    return 1;
  }
  // SIGINT, SIGTERM or SIGHUP ends the run at the end of its frame, its saves flushed;
  // the exit code then says which signal it was, as a shell's would.
  engine::StopSignal::Install();
  app::RunResult r = app::Run(o, content);
  if (!r.refusal.empty()) {
    std::cerr << r.refusal << "\n";
    return 1;
  }
  // With nobody left to read standard output the summary goes where it can be read.
  const std::string summary = app::SummaryLine(r);
  if (!(std::cout << summary << std::endl)) {
    std::cerr << summary << std::endl;
    if (engine::StandardOutput::ReaderGone()) engine::StopSignal::Note(SIGPIPE);
  }
  if (r.stopReason == "signal" || engine::StopSignal::Received()) return engine::StopSignal::ExitCode();
  return engine::StandardOutput::ExitCode(r.stopReason == "no-scenes" || r.stopReason == "bad-script" ? 1 : 0);
}

// A command whose standard output closed before it said everything ends as a shell
// reports a writer whose reader left, 128 and SIGPIPE; one whose output could not be
// written otherwise has said why, and ends with StandardOutput::kWriteFailedExit.
int Told(int code) {
  std::cout.flush();
  return engine::StandardOutput::ExitCode(code);
}

}  // namespace

int main(int argc, char** argv) {
  // A standard stream closed by whoever started the process (`>&-`) would give its
  // number to the next file opened, and the log would be written into it: each one
  // closed is held on /dev/null instead.
  for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd)
    if (::fcntl(fd, F_GETFD) < 0 && errno == EBADF) ::open("/dev/null", fd == STDIN_FILENO ? O_RDONLY : O_WRONLY);
  // A write past the file-size limit then fails with EFBIG like a full disk, and the
  // run goes on to say it did not save, instead of dying by the signal.
  std::signal(SIGXFSZ, SIG_IGN);
  // A reader that leaves (`| head -1`) fails the next write instead of killing the
  // process with its saves unwritten; each writer decides what that ends.
  std::signal(SIGPIPE, SIG_IGN);
  engine::StandardOutput::Install();
  CLI::App cli{"ironquake: a headless 3D action game and sandbox kit"};
  cli.require_subcommand(1);

  app::RunOptions playOpts, demoOpts, kitOpts;
  int level = 0;
  CLI::App* play = cli.add_subcommand("play", "boot the game at build index 0 and play it headless");
  AddRunOptions(*play, playOpts,
                fmt::format("; {:g} while the autopilot plays a level, which it does from build index 0 or "
                            "--scene {}",
                            app::limits::kLevelSeconds, fmt::join(scenes::ScenesOnTheLevelRoad(), ", ")));
  play->add_option("--scene", playOpts.startScene, "start in the registered scene NAME instead of build index 0");
  std::string feedsUrl;
  bool offline = false;
  play->add_option("--feeds", feedsUrl, "base address of the feed server (default: the embedded one on loopback)")
      ->check([](const std::string& url) { return app::FeedSource::CheckUrl(url).value_or(""); });
  play->add_flag("--offline", offline, "the device reports no internet: no feeds, the offline start");
  play->add_option("--level", level, "the level the autopilot picks on the mission grid (default: the highest open one)")
      ->check(CLI::NonNegativeNumber);
  std::string mode = "solo";
  int world = 1;
  std::string roomsAt;
  play->add_option("--mode", mode, "solo (default) or online")->check(CLI::IsMember({"solo", "online"}));
  play->add_option("--world", world, "the world the autopilot picks online: 1, 2 or 3 (rooms of 20, 50, 100)")
      ->check(CLI::Range(1, 3));
  play->add_option("--rooms", roomsAt, "HOST:PORT of an `ironquake rooms-server` (default: the embedded service)");
  CLI::App* demo = cli.add_subcommand("demo", "play the engine's demo scenes");
  AddRunOptions(*demo, demoOpts);
  CLI::App* kit = cli.add_subcommand("kit", "boot the sandbox kit's own scene list at its index 0");
  AddRunOptions(*kit, kitOpts,
                fmt::format("; while the autopilot plays and without --until-scene: {:g} for the tour, {:g} "
                            "for one --scene",
                            app::limits::kKitTourSeconds, app::limits::kKitRoadSeconds));
  std::string kitScene;
  kit->add_option("--scene", kitScene,
                  "the kit scene the autopilot plays (default: the tour: the demo level, the race, the heliport and "
                  "the bike track)");
  bool kitList = false;
  kit->add_flag("--list", kitList, "print the kit's scenes by build index and stop");

  std::string prefsDir = app::DefaultDataDir();
  std::string prefsKey;
  CLI::App* prefs = cli.add_subcommand("prefs", "print the stored preferences of a data folder");
  prefs->require_subcommand(1);
  CLI::App* prefsList = prefs->add_subcommand("list", "every key with its kind and value");
  prefsList->add_option("--data-dir", prefsDir, "folder of the stored state");
  CLI::App* prefsGet = prefs->add_subcommand("get", "the value of one key");
  prefsGet->add_option("key", prefsKey, "the key")->required();
  prefsGet->add_option("--data-dir", prefsDir, "folder of the stored state");

  uint16_t roomsPort = app::kDefaultRoomsPort;
  CLI::App* roomsServer = cli.add_subcommand("rooms-server", "host online rooms on UDP for game processes");
  roomsServer->add_option("--port", roomsPort, fmt::format("UDP port (default {})", app::kDefaultRoomsPort))
      ->check(CLI::Range(1, 65535));
  std::string roomsBind;
  roomsServer->add_option("--bind", roomsBind, "IPv4 address to listen on (default: every interface)");
  size_t roomsPerAddress = engine::RoomsServer::kDefaultPerAddress;
  roomsServer
      ->add_option("--per-address", roomsPerAddress,
                   fmt::format("connections one address may hold at once (default {})",
                               engine::RoomsServer::kDefaultPerAddress))
      ->check(CLI::Range(size_t{1}, engine::RoomsServer::kMaxPeers));

  CLI::App* bake = cli.add_subcommand("bake-navmesh", "build the navigation mesh of every game and kit scene into data/navmesh");

  // --help (and a refused option's usage) is output like any other.
  try {
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    return Told(cli.exit(e));
  }

  if (*bake) {
    if (app::ShippedNavMeshDir().empty()) {
      std::cerr << "bake-navmesh: " << app::ShippedDataMissing() << ", the folder the meshes are baked into"
                << std::endl;
      return 1;
    }
    engine::Debug::ConfigureOutput(engine::LogLevel::Warning, "", nullptr);
    scenes::RegisterKitScenes();
    auto registerKit = [] { QVX::Basics::KitSceneRegistry::InstallInto(engine::Engine::Current()); };
    return Told(app::BakeNavMesh({scenes::RegisterGameScenes, registerKit}, app::ShippedNavMeshDir(), std::cout));
  }

  if (*roomsServer) return Told(app::RoomsServerCommand(roomsPort, roomsBind, roomsPerAddress, std::cout));

  if (*prefsList) return Told(app::PrefsList(prefsDir, std::cout));
  if (*prefsGet) return Told(app::PrefsGet(prefsDir, prefsKey, std::cout));

  if (*play) {
    // The autopilot presses what a player would press on each page and plays the
    // level itself unless a script plays it.
    const bool playLevel = playOpts.autopilot && playOpts.inputScript.empty();
    // It quits by itself once the menu is back after the level, so its run may be long.
    app::LimitRunThatEndsItself(playOpts, scenes::AutopilotReachesLevelFrom(playOpts.startScene),
                                app::limits::kLevelSeconds);
    std::function<void()> autopilot = [playLevel] { scenes::AutopilotFrame(playLevel); };
    // Switched off, the run only reports what the script made happen.
    if (!playOpts.autopilot) autopilot = scenes::WatchFrame;
    scenes::SetAutopilotLevel(level);
    scenes::SetAutopilotWorld(mode == "online" ? world : 0);
    if (!roomsAt.empty() && !app::UseRoomsServer(roomsAt)) {
      std::cerr << "--rooms: expected HOST:PORT, got " << roomsAt << std::endl;
      return 1;
    }
    playOpts.roomsServer = !roomsAt.empty();
    if (offline) playOpts.deviceFacts.push_back("reachability=NotReachable");
    app::FeedSource feeds;
    if (std::string base = feeds.Open(feedsUrl, offline); !base.empty()) {
      ServiceSettings::SetFeedServer(base);
      ServiceSettings::SetNamesServer(base);  // the bot names live beside the feeds
      playOpts.network = true;
    }
    playOpts.startIn = scenes::StartGameIn;
    return Play(playOpts, {scenes::RegisterGameScenes, autopilot, XMLReader::ReportUnreadFeeds});
  }
  if (*demo) return Play(demoOpts, {scenes::RegisterDemoScenes, {}});
  if (*kit) {
    scenes::RegisterKitScenes();
    if (kitList) return Told(scenes::PrintKitScenes(std::cout));
    const int sceneIndex = scenes::KitTourSceneIndex(kitScene);
    if (sceneIndex < 0) {
      std::cerr << "--scene: " << scenes::KitSceneRefusal(kitScene) << std::endl;
      return 1;
    }
    auto registerKit = [] { QVX::Basics::KitSceneRegistry::InstallInto(engine::Engine::Current()); };
    const bool tour = kitOpts.autopilot && kitOpts.inputScript.empty();
    // The tour ends by itself once it is back in the menu.
    app::LimitRunThatEndsItself(kitOpts, kitOpts.untilScene.empty(),
                                kitScene.empty() ? app::limits::kKitTourSeconds : app::limits::kKitRoadSeconds);
    // A script (or nobody) plays the scene named, from its start.
    if (!tour && !kitScene.empty()) {
      kitOpts.startScene = kitScene;
      kitOpts.startIn = scenes::StartKitIn;
    }
    std::function<void()> autopilot = scenes::KitWatchFrame;
    scenes::ResetKitAutopilot(sceneIndex, kitScene.empty());
    if (tour) autopilot = scenes::KitAutopilotFrame;
    return Play(kitOpts, {registerKit, autopilot, scenes::ReportKitCityMissionsOnDisk});
  }
  return 0;
}
