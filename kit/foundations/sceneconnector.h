#pragma once
// The kit build's boot object. It lives for the whole run and loads scenes by build
// index behind a full-screen panel that fades in before the switch and out after it.
// A playable scene also runs on its own, so every reader checks Singleton first.
#include "platform/core/core.h"

namespace QVX::Generic {

class Fadeable;

class SceneConnector : public engine::Behaviour {
 public:
  static engine::Handle<SceneConnector> Singleton;

  bool levelToLoad = false;
  engine::Handle<engine::GameObject> SceneConnectorCamera;
  engine::Handle<Fadeable> LoadingBG;
  int actualLevel = 1;

  void Start() override;
  void Update() override;

  // A request while a load is pending only changes its target.
  void GoToLevelByIndex(int levelIndex);
  void GoToMenu() { GoToLevelByIndex(1); }
  void GoToActualLevel() { GoToLevelByIndex(actualLevel); }
  // The active scene again, at once and without the panel.
  static void JustReloadActualScene();
};

}  // namespace QVX::Generic
