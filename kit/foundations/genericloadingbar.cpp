/*
 * Draws a two-layer progress bar from the operation that LoadALevel stores in async; OnGUI
 * rebuilds the list on every call and leaves it empty once loading is done.
 */
#include "kit/foundations/genericloadingbar.h"

namespace QVX::Generic {

engine::Routine GenericLoadingBar::LoadALevel(std::string levelName) {
  async = engine::SceneManager::LoadSceneAsync(levelName);
  co_await engine::WaitFor(async);
}

void GenericLoadingBar::OnGUI() {
  drawn.clear();
  if (!async || async->IsDone()) return;
  drawn.push_back({emptyProgressBar, 0.0f, 0.0f, 100.0f, 50.0f});
  drawn.push_back({fullProgressBar, 0.0f, 0.0f, 100.0f * async->Progress(), 50.0f});
}

}  // namespace QVX::Generic
