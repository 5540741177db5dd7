/*
 * Opens scenes by build index, from Start and then from key presses in Update, both through
 * LoadLevel.
 */
#include "kit/garage/sceneconnector.h"

#include "platform/input/input.h"

namespace QVX::Garage {

void SceneConnector::Awake() { engine::DontDestroyOnLoad(&GetGameObject()); }

void SceneConnector::Start() {
  // With fewer than two scenes in the build there is no index 1 to open. The object then switches
  // itself off, which also stops the key handling.
  if (engine::SceneManager::SceneCountInBuildSettings() >= 2) {
    LoadLevel(actualLevel);
    return;
  }
  engine::Debug::Log(
      "WARNING: You need to include scenes in the proper way inside Build Settings to run this scene, see the "
      "documentation to see how");
  GetGameObject().SetActive(false);
}

void SceneConnector::Update() {
  const engine::KeyCode keys[] = {engine::KeyCode::Alpha1, engine::KeyCode::Alpha2, engine::KeyCode::Alpha3,
                                  engine::KeyCode::Alpha4};
  for (int i = 0; i < 4; ++i)
    if (engine::Input::GetKeyDown(keys[i])) LoadLevel(i + 1);
}

void SceneConnector::LoadLevel(int n) { engine::SceneManager::LoadScene(n); }

}  // namespace QVX::Garage
