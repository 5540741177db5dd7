#include "platform/animation/animationsystem.h"

#include <algorithm>

#include "platform/animation/animation.h"
#include "platform/animation/animator.h"
#include "platform/core/engine.h"

namespace engine {
namespace {

template <class T>
void Forget(std::vector<Handle<T>>& list, const T& item) {
  for (auto& h : list)
    if (h.Get() == &item) h.Reset();
}

// Index loop: an animation event may enable or disable players while this runs; new
// ones join next frame, removed ones are skipped and swept afterwards.
template <class T>
void AdvanceAll(std::vector<Handle<T>>& list, float dt) {
  const size_t n = list.size();
  for (size_t i = 0; i < n; ++i)
    if (T* item = list[i].Get()) item->Advance(dt);
  std::erase_if(list, [](const Handle<T>& h) { return !h; });
}

}  // namespace

AnimationSystem::AnimationSystem(Engine& engine) : engine_(&engine) {}

void AnimationSystem::Add(Animator& animator) { animators_.emplace_back(&animator); }
void AnimationSystem::Remove(const Animator& animator) { Forget(animators_, animator); }
void AnimationSystem::Add(Animation& animation) { animations_.emplace_back(&animation); }
void AnimationSystem::Remove(const Animation& animation) { Forget(animations_, animation); }

void AnimationSystem::OnAfterUpdate() {
  const float dt = engine_->TimeData().delta;
  AdvanceAll(animators_, dt);
  AdvanceAll(animations_, dt);
}

}  // namespace engine
