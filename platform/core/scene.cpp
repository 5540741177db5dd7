/*
 * Keeps the registry of scenes and carries out requests to load and unload them. The SceneManager
 * facade turns names into build indexes and passes requests to the current engine, which only
 * records them. RunSceneRequests does the work later: unloads first, then the one pending load, an
 * asynchronous one after its progress steps. ApplyLoad then swaps the scenes: old objects are
 * destroyed, the builder runs, services are told and last the loaded callbacks. Code run on the
 * way may make new requests, so a request leaves the pending state before its objects are touched.
 */
#include "platform/core/scene.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace engine {

// An asynchronous load reports this much progress per frame and holds at 0.9 until
// activation is allowed, as an engine's loader does.
constexpr float kAsyncProgressPerFrame = 0.3f;
constexpr float kAsyncHold = 0.9f;

void Engine::RegisterScene(int buildIndex, std::string name, SceneBuilder builder) {
  scenes_[buildIndex] = SceneEntry{std::move(name), std::move(builder)};
}

int Engine::FindSceneIndex(std::string_view name) const {
  for (const auto& [index, entry] : scenes_)
    if (entry.name == name) return index;
  return -1;
}

std::shared_ptr<AsyncOperation> Engine::RequestLoad(int buildIndex, bool async) {
  auto op = std::make_shared<AsyncOperation>();
  if (!scenes_.count(buildIndex)) {
    Debug::LogError("Scene with build index " + std::to_string(buildIndex) +
                    " couldn't be loaded because it has not been added to the build settings");
    return op;  // never completes, as with the engine
  }
  // Finishing the dropped request frees whoever waits on it, though its scene was never built.
  if (pendingLoad_.op && !pendingLoad_.op->IsDone()) {
    // Only the newest request is served; the older one is dropped.
    pendingLoad_.op->Finish();
  }
  pendingLoad_ = PendingLoad{buildIndex, async, op};
  return op;
}

// The index is not checked here: a request that matches no object simply finishes.
std::shared_ptr<AsyncOperation> Engine::RequestUnload(int buildIndex) {
  auto op = std::make_shared<AsyncOperation>();
  pendingUnloads_.emplace_back(buildIndex, op);
  return op;
}

int Engine::AddSceneLoaded(SceneManager::LoadedCallback fn) {
  int id = nextLoadedId_++;
  loadedCallbacks_[id] = std::move(fn);
  return id;
}

void Engine::RemoveSceneLoaded(int id) { loadedCallbacks_.erase(id); }

void Engine::RunSceneRequests() {
  if (!pendingUnloads_.empty()) {
    // Taken out first, so an unload requested while these run waits for the next call instead of
    // changing the list under the loop.
    auto unloads = std::move(pendingUnloads_);
    pendingUnloads_.clear();
    for (auto& [index, op] : unloads) {
      for (size_t i = 0; i < objects_.size(); ++i) {
        GameObject& o = *objects_[i];
        // Only roots are tested; a child's own scene_ and keepAlive_ play no part.
        if (!o.destroying_ && !o.transform_.Parent() && !o.keepAlive_ && o.scene_ == index) DestroyNow(o);
      }
      op->Finish();
    }
  }
  if (!pendingLoad_.op) return;
  PendingLoad& p = pendingLoad_;
  if (p.async) {
    // From 0, successive calls give 0.3, 0.6 and 0.9, so an allowed load activates in the third;
    // min makes the last exactly kAsyncHold, which the tests below compare with.
    float next = std::min(kAsyncHold, p.op->Progress() + kAsyncProgressPerFrame);
    if (p.op->Progress() < kAsyncHold) {
      p.op->SetProgress(next);
      if (next < kAsyncHold) return;
    }
    if (!p.op->AllowSceneActivation()) return;
  }
  PendingLoad load = std::move(pendingLoad_);
  // Emptied before the builder and callbacks run: a load they request stays for the next call, and
  // RequestLoad does not take this one for a superseded request and finish it early.
  pendingLoad_ = PendingLoad{};
  ApplyLoad(load.buildIndex);
  load.op->Finish();
}

void Engine::ApplyLoad(int buildIndex) {
  auto it = scenes_.find(buildIndex);
  if (it == scenes_.end()) return;
  // Every object of the old scene goes before any object of the new one wakes.
  for (size_t i = 0; i < objects_.size(); ++i) {
    GameObject& o = *objects_[i];
    if (!o.destroying_ && !o.transform_.Parent() && !o.keepAlive_) DestroyNow(o);
  }
  ReleaseDead();
  active_ = SceneInfo{buildIndex, it->second.name};
  loadingScene_ = true;
  BeginBuild();
  SceneBuilder builder = it->second.builder;  // a builder may re-register scenes
  if (builder) builder();
  EndBuild();
  loadingScene_ = false;
  ForServices([buildIndex](EngineService& s) { s.OnSceneLoaded(buildIndex); });
  // A copy, as callbacks may add or remove others: one added now first hears the next load, and
  // the count check skips one removed by an earlier callback.
  auto callbacks = loadedCallbacks_;
  for (auto& [id, fn] : callbacks)
    if (loadedCallbacks_.count(id)) fn(active_, LoadSceneMode::Single);
}

// ---------------------------------------------------------------- facade

void SceneManager::Register(int buildIndex, std::string name, SceneBuilder builder) {
  Engine::Current().RegisterScene(buildIndex, std::move(name), std::move(builder));
}

int SceneManager::SceneCountInBuildSettings() { return static_cast<int>(Engine::Current().SceneRegistry().size()); }

bool SceneManager::Exists(std::string_view name) { return Engine::Current().FindSceneIndex(name) >= 0; }

namespace {
int IndexOrReport(std::string_view name) {
  int index = Engine::Current().FindSceneIndex(name);
  if (index < 0)
    Debug::LogError("Scene '" + std::string(name) +
                    "' couldn't be loaded because it has not been added to the build settings or the AssetBundle has "
                    "not been loaded.");
  return index;
}
}  // namespace

void SceneManager::LoadScene(int buildIndex) { Engine::Current().RequestLoad(buildIndex, false); }

void SceneManager::LoadScene(std::string_view name) {
  int index = IndexOrReport(name);
  if (index >= 0) LoadScene(index);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
  return Engine::Current().RequestLoad(buildIndex, true);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name) {
  int index = IndexOrReport(name);
  // A fresh operation that never finishes, as RequestLoad returns for an unknown index.
  if (index < 0) return std::make_shared<AsyncOperation>();
  return LoadSceneAsync(index);
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(std::string_view name) {
  int index = Engine::Current().FindSceneIndex(name);
  if (index < 0) {
    Debug::LogError("Scene to unload is invalid");
    auto op = std::make_shared<AsyncOperation>();
    // Unlike a failed load, an unknown name gives a finished operation here.
    op->Finish();
    return op;
  }
  return Engine::Current().RequestUnload(index);
}

SceneInfo SceneManager::GetActiveScene() { return Engine::Current().ActiveScene(); }

// Looks in the registry, so a scene need not be loaded to be found; an unknown index gives an
// invalid SceneInfo.
SceneInfo SceneManager::GetSceneByBuildIndex(int buildIndex) {
  const auto& reg = Engine::Current().SceneRegistry();
  auto it = reg.find(buildIndex);
  return it == reg.end() ? SceneInfo{} : SceneInfo{buildIndex, it->second.name};
}

int SceneManager::AddSceneLoaded(LoadedCallback fn) { return Engine::Current().AddSceneLoaded(std::move(fn)); }
void SceneManager::RemoveSceneLoaded(int id) { Engine::Current().RemoveSceneLoaded(id); }

}  // namespace engine
