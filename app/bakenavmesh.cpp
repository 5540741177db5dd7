#include "app/bakenavmesh.h"

#include <unistd.h>

#include <iterator>
#include <set>
#include <string>

#include "app/runner.h"
#include "platform/core/engine.h"
#include "platform/navigation/navmeshstore.h"

namespace app {

namespace fs = std::filesystem;

namespace {
// A load and a frame after it: the mesh is built on load or on the first frame.
constexpr int kFramesPerScene = 2;
}  // namespace

int BakeNavMesh(const std::vector<std::function<void()>>& sceneLists, const fs::path& into, std::ostream& out) {
  const fs::path work = fs::temp_directory_path() / ("iq-bake-navmesh-" + std::to_string(::getpid()));
  std::error_code ec;
  std::set<std::string> written;
  int status = 0;
  for (const std::function<void()>& registerScenes : sceneLists) {
    fs::remove_all(work, ec);
    RunOptions options;
    options.dataDir = work.string();
    options.shippedNavMeshes = false;  // build every mesh, whatever is shipped
    long long frame = 0;
    auto loadEach = [&frame] {
      engine::Engine& engine = engine::Engine::Current();
      const auto& scenes = engine.SceneRegistry();
      const long long scene = frame / kFramesPerScene;
      if (frame++ % kFramesPerScene != 0) return;
      if (scene >= static_cast<long long>(scenes.size())) return engine.Quit();
      engine::SceneManager::LoadScene(std::next(scenes.begin(), scene)->first);
    };
    options.frames = 1'000'000;  // it quits after the last scene
    const RunResult result = Run(options, {registerScenes, loadEach});
    if (result.stopReason != "quit") {
      out << "bake-navmesh: the run stopped early (" << result.stopReason << ")\n";
      status = 1;
      continue;
    }
    fs::create_directories(into, ec);
    for (const fs::directory_entry& e : fs::directory_iterator(engine::NavMeshStore::Folder(), ec)) {
      const std::string name = e.path().filename().string();
      if (!written.insert(name).second) {
        out << "bake-navmesh: two scenes are named " << e.path().stem().string() << "; the later one is kept\n";
        status = 1;
      }
      if (!fs::copy_file(e.path(), into / name, fs::copy_options::overwrite_existing, ec)) {
        out << "bake-navmesh: cannot write " << (into / name).string() << ": " << ec.message() << "\n";
        status = 1;
        continue;
      }
      out << (into / name).string() << " " << fs::file_size(e.path(), ec) << " bytes\n";
    }
  }
  fs::remove_all(work, ec);
  return status;
}

}  // namespace app
