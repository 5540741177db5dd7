// ironquake: the headless game runner and its tools.
#include <iostream>

#include <CLI/CLI.hpp>

#include "app/prefscommand.h"
#include "app/runner.h"
#include "kit/foundations/kitsceneregistry.h"
#include "scenes/demo/demoscenes.h"
#include "scenes/game/autopilot.h"
#include "scenes/game/gamescenes.h"
#include "scenes/kit/kitautopilot.h"
#include "scenes/kit/kitscenes.h"

namespace {

void AddRunOptions(CLI::App& cmd, app::RunOptions& o) {
  cmd.add_option("--fps", o.fps, "frames per second of game time (default 60)")->check(CLI::Range(1, 1000));
  cmd.add_option("--frames", o.frames, "stop after N frames");
  cmd.add_option("--seconds", o.seconds,
                 "stop after S seconds of game time (default without another limit: 60, or 900 while the autopilot "
                 "plays the level)");
  cmd.add_option("--until-scene", o.untilScene, "stop once this scene is active");
  cmd.add_flag("--realtime", o.realtime, "pace frames in real time");
  cmd.add_option("--seed", o.seed, "random seed (default 1)");
  cmd.add_option("--data-dir", o.dataDir, "folder of the stored state (default: the user's data folder)");
  cmd.add_option("--log-level", o.logLevel, "debug, warning or error")
      ->check(CLI::IsMember({"debug", "warning", "error"}));
  cmd.add_option("--log", o.logFile, "write the log to FILE instead of standard output");
  cmd.add_option("--input", o.inputScript, "play the timed input of FILE (clicks, keys, touches, virtual controls)");
  cmd.add_option("--device", o.deviceFacts,
                 "a device fact as name=value (graphicsMemoryMB, processorCount, maxTextureSize, shaderLevel, "
                 "reachability, sleepTimeout, fullScreen, applicationIdentifier, platformName); repeatable");
}

engine::LogLevel ParseLevel(const std::string& s) {
  if (s == "error") return engine::LogLevel::Error;
  if (s == "warning") return engine::LogLevel::Warning;
  return engine::LogLevel::Debug;
}

int Play(app::RunOptions o, const app::RunContent& content) {
  if (o.dataDir.empty()) o.dataDir = app::DefaultDataDir();
  engine::Debug::ConfigureOutput(ParseLevel(o.logLevel), o.logFile);
  app::RunResult r = app::Run(o, content);
  std::cout << app::SummaryLine(r) << std::endl;
  return r.stopReason == "no-scenes" || r.stopReason == "bad-script" ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App cli{"ironquake: a headless 3D action game and sandbox kit"};
  cli.require_subcommand(1);

  app::RunOptions playOpts, demoOpts, kitOpts;
  int level = 0;
  CLI::App* play = cli.add_subcommand("play", "boot the game at build index 0 and play it headless");
  AddRunOptions(*play, playOpts);
  play->add_option("--level", level, "the level the autopilot picks on the mission grid (default: the highest open one)")
      ->check(CLI::NonNegativeNumber);
  CLI::App* demo = cli.add_subcommand("demo", "play the engine's demo scenes");
  AddRunOptions(*demo, demoOpts);
  CLI::App* kit = cli.add_subcommand("kit", "boot the sandbox kit's own scene list at its index 0");
  AddRunOptions(*kit, kitOpts);
  std::string kitScene;
  kit->add_option("--scene", kitScene, "the kit scene the autopilot plays (default: the tour of every kit scene)");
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

  CLI11_PARSE(cli, argc, argv);

  if (*prefsList) return app::PrefsList(prefsDir, std::cout);
  if (*prefsGet) return app::PrefsGet(prefsDir, prefsKey, std::cout);

  if (*play) {
    // The autopilot presses what a player would press on each page and plays the
    // level itself unless a script plays it.
    const bool playLevel = playOpts.inputScript.empty();
    // It quits by itself once the menu is back after the level, so its run may be long.
    if (playLevel && !playOpts.seconds && !playOpts.frames && playOpts.untilScene.empty()) playOpts.seconds = 900.0;
    auto autopilot = [playLevel] { scenes::AutopilotFrame(playLevel); };
    scenes::SetAutopilotLevel(level);
    return Play(playOpts, {scenes::RegisterGameScenes, autopilot});
  }
  if (*demo) return Play(demoOpts, {scenes::RegisterDemoScenes, {}});
  if (*kit) {
    scenes::RegisterKitScenes();
    if (kitList) return scenes::PrintKitScenes(std::cout);
    const int sceneIndex = scenes::KitTourSceneIndex(kitScene);
    if (sceneIndex < 0) {
      std::cerr << "no playable kit scene named '" << kitScene << "' (see ironquake kit --list)" << std::endl;
      return 1;
    }
    auto registerKit = [] { QVX::Basics::KitSceneRegistry::InstallInto(engine::Engine::Current()); };
    const bool tour = kitOpts.inputScript.empty();
    // The tour ends by itself once it is back in the menu.
    if (tour && !kitOpts.seconds && !kitOpts.frames && kitOpts.untilScene.empty()) kitOpts.seconds = 300.0;
    std::function<void()> autopilot;
    if (tour) {
      scenes::ResetKitAutopilot(sceneIndex);
      autopilot = scenes::KitAutopilotFrame;
    }
    return Play(kitOpts, {registerKit, autopilot});
  }
  return 0;
}
