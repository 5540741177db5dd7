/*
 * Drives scene changes as a small state machine stepped by Update. A request raises levelToLoad
 * and stores the index, Update fades the panel in until it is full, loads the scene, and then
 * fades the panel out on later frames. Start registers the singleton and finds the panel before it
 * asks for the first level, so that request can already switch the panel on.
 */
#include "kit/foundations/sceneconnector.h"

#include "kit/foundations/fadeable.h"
#include "kit/foundations/genericsceneconfiguration.h"
#include "kit/foundations/postprocesshandler.h"

namespace QVX::Generic {

engine::Handle<SceneConnector> SceneConnector::Singleton;

void SceneConnector::Start() {
  engine::DontDestroyOnLoad(&GetGameObject());
  Singleton.Reset(this);
  SceneConnectorCamera.Reset(engine::GameObject::Find("SceneConnectorCamera"));
  if (engine::GameObject* camera = SceneConnectorCamera.Get()) camera->SetActive(false);
  engine::GameObject* panel = engine::GameObject::Find("LoadingBG");
  LoadingBG.Reset(panel ? panel->GetComponent<Fadeable>() : nullptr);
  GoToLevelByIndex(actualLevel);
}

void SceneConnector::Update() {
  Fadeable* panel = LoadingBG.Get();
  if (panel) {
    panel->speed = 2.0f;
    panel->GetGameObject().SetActive(panel->GetFading() > 0.0f);
  }
  if (levelToLoad) {
    // Without a panel there is nothing to wait for.
    if (panel) panel->IncrementFading();
    if (!panel || panel->GetFading() >= 1.0f) {
      // The index is read only now, so the latest request made during the fade decides the scene.
      engine::SceneManager::LoadScene(actualLevel);
      levelToLoad = false;
    }
    return;
  }
  if (panel) panel->DecrementFading();
  // Reached only while no load is pending: scenes 0 and 1 cannot stay paused.
  if (actualLevel <= 1) GenericSceneConfiguration::PAUSE_MODE = false;
}

void SceneConnector::GoToLevelByIndex(int levelIndex) {
  if (PostProcessHandler* post = PostProcessHandler::Singleton.Get()) post->GetGameObject().SetActive(true);
  levelToLoad = true;
  actualLevel = levelIndex;
  if (Fadeable* panel = LoadingBG.Get()) panel->GetGameObject().SetActive(true);
}

void SceneConnector::JustReloadActualScene() {
  engine::SceneManager::LoadScene(engine::SceneManager::GetActiveScene().name);
}

}  // namespace QVX::Generic
