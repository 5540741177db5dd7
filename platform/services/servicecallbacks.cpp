/*
 * Holds callbacks until the frame they are due. Post stamps each with a due frame, OnFrameStart
 * runs those whose frame has come, in posting order, and Defer wraps the call in a check that its
 * owner still lives.
 */
#include "platform/services/servicecallbacks.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace engine {

void ServiceCallbacks::Post(int frames, std::function<void()> fn) {
  if (!fn) return;
  const uint64_t wait = frames < 1 ? 1u : static_cast<uint64_t>(frames);
  // Posted in frame 10 with a wait of 1, or of 0, it is due in frame 11.
  entries_.push_back({engine_.TimeData().frameCount + wait, std::move(fn)});
}

void ServiceCallbacks::OnFrameStart() {
  const uint64_t now = engine_.TimeData().frameCount;
  std::vector<Entry> due;
  auto split =
      std::stable_partition(entries_.begin(), entries_.end(), [now](const Entry& e) { return e.dueFrame > now; });
  // Due entries leave entries_ before any of them runs, since a callback that posts may reallocate
  // that vector.
  std::move(split, entries_.end(), std::back_inserter(due));
  entries_.erase(split, entries_.end());
  // Callbacks may post more; those land in entries_ for later frames.
  for (auto& e : due) e.fn();
}

void ServiceCallbacks::Defer(std::weak_ptr<const void> owner, int frames, std::function<void()> fn) {
  Engine* engine = Engine::CurrentOrNull();
  if (!engine) {
    Debug::LogWarning("service callback dropped: no engine is running");
    return;
  }
  engine->Service<ServiceCallbacks>().Post(frames, [owner = std::move(owner), fn = std::move(fn)] {
    // Once the owner is gone lock() gives null, which is why `fn` may capture the owner's raw
    // `this`.
    if (auto alive = owner.lock()) fn();
  });
}

}  // namespace engine
