/*
 * Starts the scene load when enabled, then polls its progress every frame for the bar and the
 * number.
 */
#include "combat/loadinganim.h"

using namespace engine;

void Loadinganim::OnEnable() {
  if (Image* bar = _ProgressBarSlider.Get()) bar->SetFillAmount(0.0f);
  StartCoroutine("ieRequestToLoadNextScene");
}

Routine Loadinganim::ieRequestToLoadNextScene() {
  if (Levelname.empty()) co_return;
  _async = SceneManager::LoadSceneAsync(Levelname);
  co_await WaitFor(_async);
}

void Loadinganim::Update() {
  if (!_async) return;
  // Progress is shown 0.1 ahead and capped at full: 0.5 reads as 60.
  float fill = Mathf::Clamp01(_async->Progress() + 0.1f);
  if (Image* bar = _ProgressBarSlider.Get()) {
    bar->SetFillAmount(fill);
    fill = bar->FillAmount();
  }
  if (Text* t = _Loadingnumbertext.Get()) t->SetText(std::to_string(static_cast<int>(fill * 100.0f)));
}
