/*
 * Starts the entry tweens of panels and buttons; a handle whose object is gone is ignored.
 */
#include "ads/popupmotion.h"

#include "platform/tween/tween.h"

using namespace engine;

namespace PopupMotion {

void DropIn(const Handle<GameObject>& panel) {
  GameObject* p = panel.Get();
  if (!p) return;
  Tween::Stop(*p);
  // The tween runs from the given point to where the panel stands, so the panel is put at rest
  // first; a stopped tween could have left it halfway.
  p->GetTransform().SetLocalPosition({0, 0, 0});
  Tween::MoveFrom(*p, {0, 1000, 0}, {.time = 0.4f, .easeType = EaseType::spring, .isLocal = true});
}

void ScaleIn(const Handle<GameObject>& button, float time, float delay) {
  GameObject* b = button.Get();
  if (!b) return;
  Tween::Stop(*b);
  b->GetTransform().SetLocalScale({1, 1, 1});
  Tween::ScaleFrom(*b, {0, 0, 1}, {.time = time, .delay = delay, .easeType = EaseType::spring});
}

}  // namespace PopupMotion
