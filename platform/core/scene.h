#pragma once
// Scenes: a registry of build indexes and names bound to builders. Loads replace the
// whole scene (single mode); keep-alive objects and statics survive.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/asyncoperation.h"

namespace engine {

enum class LoadSceneMode { Single, Additive };

struct SceneInfo {
  int buildIndex = -1;
  std::string name;
  bool IsValid() const { return buildIndex >= 0; }
};

using SceneBuilder = std::function<void()>;

class SceneManager {
 public:
  static void Register(int buildIndex, std::string name, SceneBuilder builder);
  static int SceneCountInBuildSettings();
  static bool Exists(std::string_view name);

  // Applied at the end of the current frame.
  static void LoadScene(int buildIndex);
  static void LoadScene(std::string_view name);
  // Progresses over frames; with allow-activation off it holds at 0.9 until allowed.
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);
  // Destroys the scene's objects (not the kept-alive ones) at the end of the frame.
  static std::shared_ptr<AsyncOperation> UnloadSceneAsync(std::string_view name);

  static SceneInfo GetActiveScene();
  static SceneInfo GetSceneByBuildIndex(int buildIndex);

  using LoadedCallback = std::function<void(const SceneInfo&, LoadSceneMode)>;
  static int AddSceneLoaded(LoadedCallback fn);  // returns an id for removal
  static void RemoveSceneLoaded(int id);
};

}  // namespace engine
