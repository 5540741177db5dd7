/*
 * Loads each scene of the given lists in a real engine run, so that navigation meshes get built
 * along the way, and copies the results into a target folder. BakeNavMesh drives LoadEveryScene,
 * which gives every list a wiped work folder and hands over each mesh found there through a
 * callback. The callback has to copy at once, because that folder is wiped again before the next
 * list and at the end. Stale meshes go last, and only after complete runs.
 */
#include "app/bakenavmesh.h"

#include <unistd.h>

#include <iterator>
#include <string>

#include "app/runner.h"
#include "platform/core/engine.h"
#include "platform/files/files.h"
#include "platform/navigation/navigationworld.h"
#include "platform/navigation/navmeshstore.h"

namespace app {

namespace fs = std::filesystem;

namespace {
// A load and a frame after it: a scene's mesh is there when its load ends.
constexpr int kFramesPerScene = 2;
constexpr const char* kMeshSuffix = ".navmesh";
}  // namespace

SceneMeshes LoadEveryScene(const std::vector<std::function<void()>>& sceneLists, bool shipped,
                           const std::function<void(const fs::path& built)>& onBuilt) {
  std::error_code ec;
  // A TMPDIR that names no folder falls back to /tmp, as the system's tools do.
  fs::path temp = fs::temp_directory_path(ec);
  if (ec) temp = "/tmp";
  // The process id keeps two bakes running at once out of each other's folder.
  const fs::path work = temp / ("iq-scene-meshes-" + std::to_string(::getpid()));
  SceneMeshes found;
  found.complete = true;
  for (const std::function<void()>& registerScenes : sceneLists) {
    fs::remove_all(work, ec);
    RunOptions options;
    options.dataDir = work.string();
    options.shippedNavMeshes = shipped;
    long long frame = 0;
    auto loadEach = [&frame, &found] {
      engine::Engine& engine = engine::Engine::Current();
      const auto& scenes = engine.SceneRegistry();
      const long long scene = frame / kFramesPerScene;
      if (frame++ % kFramesPerScene != 0) return;
      // With 3 scenes, frames 0, 2 and 4 load scenes 0, 1 and 2, and frame 6 quits. The check
      // stays ahead of the quit so that the last scene is recorded too.
      if (const auto* world = engine.FindService<engine::NavigationWorld>(); world && world->HasNavMesh())
        found.meshed.insert(engine.ActiveScene().name);
      if (scene >= static_cast<long long>(scenes.size())) return engine.Quit();
      engine::SceneManager::LoadScene(std::next(scenes.begin(), scene)->first);
    };
    options.frames = 1'000'000;  // it quits after the last scene
    const RunResult result = Run(options, {registerScenes, loadEach});
    // Any other stop, such as the frame limit, may leave scenes unloaded.
    if (result.stopReason != "quit") found.complete = false;
    for (const fs::path& built : engine::Files::ListFolder(engine::NavMeshStore::Folder())) {
      found.built.insert(built.filename().string());
      if (onBuilt) onBuilt(built);
    }
  }
  fs::remove_all(work, ec);
  return found;
}

int BakeNavMesh(const std::vector<std::function<void()>>& sceneLists, const fs::path& into, std::ostream& out) {
  std::error_code ec;
  std::set<std::string> written;
  int status = 0;
  fs::create_directories(into, ec);
  // False forces a build: a mesh merely read from the shipped set would be missing from `written`
  // and swept below.
  const SceneMeshes meshes = LoadEveryScene(sceneLists, false, [&](const fs::path& built) {
    const std::string name = built.filename().string();
    // The name counts as written even if the copy fails, so an older mesh of that name survives
    // the sweep.
    if (!written.insert(name).second) {
      out << "bake-navmesh: two scenes are named " << built.stem().string() << "; the later one is kept\n";
      status = 1;
    }
    if (!fs::copy_file(built, into / name, fs::copy_options::overwrite_existing, ec)) {
      out << "bake-navmesh: cannot write " << (into / name).string() << ": " << ec.message() << "\n";
      status = 1;
      return;
    }
    out << (into / name).string() << " " << fs::file_size(built, ec) << " bytes\n";
  });
  // No sweep after a cut run: meshes of scenes it never reached would look stale.
  if (!meshes.complete) {
    out << "bake-navmesh: a run stopped before its last scene\n";
    return 1;
  }
  // A mesh no scene builds any more would only mislead.
  for (const fs::path& stale : engine::Files::ListFolder(into)) {
    const std::string name = stale.filename().string();
    if (stale.extension() != kMeshSuffix || written.contains(name)) continue;
    if (fs::remove(stale, ec)) out << "bake-navmesh: removed " << stale.string() << "\n";
  }
  return status;
}

}  // namespace app
