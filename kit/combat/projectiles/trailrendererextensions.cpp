/*
 * Clears a trail with a coroutine run by the projectile that owns it, so the caller carries on
 * while the trail spends one frame at length 0.
 */
#include "kit/combat/projectiles/trailrendererextensions.h"

#include "platform/render/trailrenderer.h"

namespace QVX::Armory {

namespace {
// The handle is taken by value because the coroutine outlives the call that started it.
engine::Routine ClearForOneFrame(engine::Handle<engine::TrailRenderer> trail) {
  if (!trail) co_return;
  const float time = trail->Time();
  trail->SetTime(0.0f);
  co_await engine::NextFrame();
  // The trail may have been destroyed during the wait, so the handle is asked again before the
  // time is put back.
  if (engine::TrailRenderer* t = trail.Get()) t->SetTime(time);
}
}  // namespace

void TrailRendererExtensions::ResetMissingScriptsFinderVariables(engine::TrailRenderer& trail,
                                                                  engine::Component& owner) {
  owner.StartCoroutine(ClearForOneFrame(engine::Handle<engine::TrailRenderer>(&trail)));
}

}  // namespace QVX::Armory
