/*
 * Logs a countdown, one second per number, then switches scene half a second after "go" unless
 * nextScene is empty. The routine and the delayed call are started by name, so both must stay in
 * RegisterMethods.
 */
#include "scenes/demo/demodirector.h"

namespace scenes {

using namespace engine;

void DemoDirector::Start() {
  Debug::Log("demo: scene " + SceneManager::GetActiveScene().name + " started");
  StartCoroutine("Countdown");
}

Routine DemoDirector::Countdown() {
  for (int i = countdown; i > 0; --i) {
    Debug::Log("demo: " + std::to_string(i));
    co_await WaitForSeconds(1.0f);
  }
  Debug::Log("demo: go");
  if (!nextScene.empty()) Invoke("SwitchScene", 0.5f);
}

void DemoDirector::SwitchScene() {
  Debug::Log("demo: loading " + nextScene);
  SceneManager::LoadScene(nextScene);
}

}  // namespace scenes
