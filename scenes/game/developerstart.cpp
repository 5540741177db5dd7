#include "scenes/game/developerstart.h"

#include "ads/admanager.h"
#include "scenes/game/gamescenes.h"
#include "scenes/game/scenebuilders.h"

using namespace engine;

namespace scenes {

namespace {

constexpr int kSampleScenes = 5;

// Waits on a kept-alive object for the hub's first frame, then takes the scene.
class DeveloperStart : public Component {
 public:
  std::string scene;

  void Update() override {
    AdManager* hub = AdManager::instance.Get();
    if (!hub || hub->GetGameObject().IsDestroying()) return;
    hub->IsMenuLoaded = true;  // the developer's scene instead of the loader and the menu
    SceneManager::LoadScene(scene);
    Destroy(&GetGameObject());
  }
};

bool IsSampleScene(const std::string& scene) {
  for (int i = 0; i < kSampleScenes; ++i)
    if (SceneManager::GetSceneByBuildIndex(kFirstSampleSceneIndex + i).name == scene) return true;
  return false;
}

}  // namespace

void StartGameIn(const std::string& scene) {
  if (!IsSampleScene(scene)) {
    SceneManager::LoadScene(scene);
    return;
  }
  SceneManager::LoadScene(kAdHubSceneIndex);
  GameObject* starter = GameObject::Create("DeveloperStart");
  DontDestroyOnLoad(starter);
  starter->AddComponent<DeveloperStart>()->scene = scene;
}

}  // namespace scenes
