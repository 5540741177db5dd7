/*
 * Holds the list of tweens and moves them on once per OnTweens call. Stopping a tween here only
 * marks it finished; the list shrinks in one place, at the end of OnTweens, so a callback may stop
 * tweens while the loop is running. A tween first waits out its delay, then has to pass TakeOver,
 * and only then begins and runs.
 */
#include "platform/tween/tweensystem.h"

#include <algorithm>

#include "platform/core/engine.h"

namespace engine {

TweenSystem::TweenSystem(Engine& engine) : engine_(&engine) {}

TweenInstance& TweenSystem::Add(std::unique_ptr<TweenInstance> tween) {
  tweens_.push_back(std::move(tween));
  return *tweens_.back();
}

void TweenSystem::Stop(const GameObject& object) {
  for (auto& t : tweens_)
    if (t->Object() == &object) t->Stop();
}

void TweenSystem::StopByName(std::string_view name) {
  for (auto& t : tweens_)
    if (t->Args().name == name) t->Stop();
}

void TweenSystem::StopAll() {
  for (auto& t : tweens_) t->Stop();
}

int TweenSystem::Count(const GameObject& object) const {
  int n = 0;
  for (const auto& t : tweens_)
    if (!t->Finished() && t->Object() == &object) ++n;
  return n;
}

size_t TweenSystem::RunningCount() const {
  return static_cast<size_t>(std::count_if(tweens_.begin(), tweens_.end(), [](const auto& t) { return !t->Finished(); }));
}

bool TweenSystem::TakeOver(TweenInstance& starting) {
  for (auto& t : tweens_) {
    TweenInstance& other = *t;
    // A tween still in its first delay has not begun, so it neither blocks the starting one nor
    // gets stopped by it.
    if (&other == &starting || other.Finished() || !other.Begun() || !starting.Conflicts(other)) continue;
    if (starting.SameRequest(other)) return false;
    other.Stop();
  }
  return true;
}

void TweenSystem::OnTweens() {
  const Engine::TimeState& time = engine_->TimeData();
  // Tweens made by callbacks below wait for the next frame anyway; index by position
  // because those callbacks may grow the list.
  const size_t n = tweens_.size();
  for (size_t i = 0; i < n; ++i) {
    // This pointer survives growth of the list: the vector moves its unique_ptrs, not the tweens
    // they own.
    TweenInstance* t = tweens_[i].get();
    if (t->Finished() || t->CreatedFrame() == time.frameCount) continue;
    if (!t->TargetAlive()) {
      t->Stop();
      continue;
    }
    if (!t->Object()->ActiveInHierarchy()) continue;
    t->AddTime(t->Args().useUnscaledTime ? time.unscaledDelta : time.delta);
    if (!t->Begun()) {
      if (!t->DelayOver()) continue;
      if (!TakeOver(*t)) {
        t->Stop();
        continue;
      }
      t->Begin();
    }
    t->Run();
  }
  // Erasing inside the loop would shift the positions it counts by.
  std::erase_if(tweens_, [](const std::unique_ptr<TweenInstance>& t) { return t->Finished(); });
}

}  // namespace engine
