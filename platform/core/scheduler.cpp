// Delayed calls by name and routines: the two timed mechanisms of the frame loop.
#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/time.h"

namespace engine {

// ---------------------------------------------------------------- delayed calls

void Engine::ScheduleInvoke(Component& owner, std::string_view method, double delay, double interval, bool repeating) {
  const MethodTable::Call* call = owner.Methods().FindCall(method);
  if (!call || owner.destroying_) return;
  if (delay < 0.0) delay = 0.0;
  auto e = std::make_shared<InvokeEntry>(
      InvokeEntry{time_.time + delay, interval, nextInvoke_++, repeating, false, &owner, std::string(method), call});
  invokesByOwner_[&owner].push_back(e);
  if (invoking_) {
    invokeLater_.push_back(std::move(e));
  } else {
    invokeHeap_.push_back(std::move(e));
    std::push_heap(invokeHeap_.begin(), invokeHeap_.end(), InvokeLater{});
  }
}

void Engine::CancelInvokes(const Component& owner, std::string_view method) {
  auto it = invokesByOwner_.find(&owner);
  if (it == invokesByOwner_.end()) return;
  auto& list = it->second;
  for (auto& e : list)
    if (method.empty() || e->method == method) {
      e->cancelled = true;
      ++invokesCancelled_;
    }
  list.erase(std::remove_if(list.begin(), list.end(), [](const auto& e) { return e->cancelled; }), list.end());
  if (list.empty()) invokesByOwner_.erase(it);
}

bool Engine::HasInvoke(const Component& owner, std::string_view method) const {
  auto it = invokesByOwner_.find(&owner);
  if (it == invokesByOwner_.end()) return false;
  if (method.empty()) return !it->second.empty();
  return std::any_of(it->second.begin(), it->second.end(), [&](const auto& e) { return e->method == method; });
}

void Engine::RunInvokes() {
  invoking_ = true;
  const double now = time_.time + kDueSlack;
  std::vector<std::shared_ptr<InvokeEntry>> again;  // a repeating call fires at most once a frame
  while (!invokeHeap_.empty() && invokeHeap_.front()->due <= now) {
    std::pop_heap(invokeHeap_.begin(), invokeHeap_.end(), InvokeLater{});
    std::shared_ptr<InvokeEntry> e = std::move(invokeHeap_.back());
    invokeHeap_.pop_back();
    if (e->cancelled) continue;
    Component& owner = *e->owner;
    if (e->repeating) {
      e->due += e->interval > 0.0 ? e->interval : 0.0;  // keeps the remainder: no drift
      again.push_back(e);
    } else {
      e->cancelled = true;
      auto it = invokesByOwner_.find(&owner);
      if (it != invokesByOwner_.end()) {
        auto& list = it->second;
        list.erase(std::remove(list.begin(), list.end(), e), list.end());
        if (list.empty()) invokesByOwner_.erase(it);
      }
    }
    (*e->call)(owner, Value{});
  }
  for (auto& e : again) {
    if (e->cancelled) continue;
    invokeHeap_.push_back(std::move(e));
    std::push_heap(invokeHeap_.begin(), invokeHeap_.end(), InvokeLater{});
  }
  invoking_ = false;
  for (auto& e : invokeLater_) {
    if (e->cancelled) continue;
    invokeHeap_.push_back(std::move(e));
    std::push_heap(invokeHeap_.begin(), invokeHeap_.end(), InvokeLater{});
  }
  invokeLater_.clear();
  // Cancelled entries are dropped lazily; compact when they may dominate. Counting
  // cancels instead of scanning keeps a frame of far-off calls free.
  if (invokeHeap_.size() > 64 && invokesCancelled_ * 2 > invokeHeap_.size()) {
    invokeHeap_.erase(std::remove_if(invokeHeap_.begin(), invokeHeap_.end(), [](const auto& e) { return e->cancelled; }),
                      invokeHeap_.end());
    std::make_heap(invokeHeap_.begin(), invokeHeap_.end(), InvokeLater{});
    invokesCancelled_ = 0;
  }
}

// ---------------------------------------------------------------- routines

RoutineId Engine::StartRoutine(Component& owner, Routine routine, std::string name) {
  if (!routine.Valid()) return 0;
  if (!owner.GetGameObject().ActiveInHierarchy() || owner.destroying_) {
    Debug::LogError("Coroutine couldn't be started because the the game object '" + owner.Name() + "' is inactive!");
    return 0;
  }
  auto e = std::make_unique<RoutineEntry>();
  e->id = nextRoutine_++;
  e->handle = routine.Release();
  e->owner = &owner;
  e->name = std::move(name);
  RoutineEntry* raw = e.get();
  routines_.push_back(std::move(e));
  routineById_[raw->id] = raw;
  ResumeRoutine(*raw);  // runs up to its first wait, as the engine does
  return raw->id;
}

void Engine::ResumeRoutine(RoutineEntry& e) {
  RoutineEntry* outer = currentRoutine_;
  currentRoutine_ = &e;
  e.running = true;
  e.handle.resume();
  e.running = false;
  currentRoutine_ = outer;
  e.handle.promise().waitFrame = time_.frameCount;  // it suspended in this frame
  if (e.handle.done()) {
    e.finished = true;
    routinesDirty_ = true;
  }
}

void Engine::WaitOnChild(Routine::Handle parent, Routine child) {
  RoutineEntry* cur = currentRoutine_;
  RoutineId id = 0;
  if (cur) id = StartRoutine(*cur->owner, std::move(child), {});
  parent.promise().Await(detail::WaitKind::kChild);
  parent.promise().child = id;
}

void Engine::StopRoutine(const Component& owner, RoutineId id) {
  auto it = routineById_.find(id);
  if (it == routineById_.end() || it->second->owner != &owner) return;
  it->second->finished = true;
  routinesDirty_ = true;
}

void Engine::StopRoutines(const Component& owner, std::string_view name) {
  for (auto& e : routines_)
    if (e->owner == &owner && !e->finished && (name.empty() || e->name == name)) {
      e->finished = true;
      routinesDirty_ = true;
    }
}

size_t Engine::RunningRoutineCount() const {
  return static_cast<size_t>(std::count_if(routines_.begin(), routines_.end(), [](const auto& e) { return !e->finished; }));
}

bool Engine::RoutineReady(const RoutineEntry& e) const {
  const auto& p = e.handle.promise();
  if (p.waitFrame >= time_.frameCount) return false;  // every wait lasts at least a frame
  if (p.wait == detail::WaitKind::kFrame) return true;   // the most common wait, first
  switch (p.wait) {
    case detail::WaitKind::kFrame: return true;
    case detail::WaitKind::kGameTime: return time_.time + kDueSlack >= p.until;
    case detail::WaitKind::kRealTime: return time_.unscaledTime + kDueSlack >= p.until;
    case detail::WaitKind::kPredicate: return !p.ready || p.ready();
    case detail::WaitKind::kOperation: return !p.op || p.op->IsDone();
    case detail::WaitKind::kChild: break;
  }
  auto it = routineById_.find(p.child);
  return it == routineById_.end() || it->second->finished;
}

void Engine::RunRoutines() {
  for (size_t i = 0; i < routines_.size(); ++i) {
    RoutineEntry& e = *routines_[i];
    if (e.finished || e.running || !RoutineReady(e)) continue;
    ResumeRoutine(e);
  }
  ReapRoutines();
}

void Engine::ReapRoutines() {
  if (!routinesDirty_) return;
  routinesDirty_ = false;
  std::vector<std::unique_ptr<RoutineEntry>> keep;
  std::vector<std::unique_ptr<RoutineEntry>> dead;
  for (auto& e : routines_) (e->finished && !e->running ? dead : keep).push_back(std::move(e));
  routines_.swap(keep);
  for (auto& e : dead) {
    routineById_.erase(e->id);
    e->handle.destroy();
  }
  if (std::any_of(routines_.begin(), routines_.end(), [](const auto& e) { return e->finished; })) routinesDirty_ = true;
}

void Routine::await_suspend(std::coroutine_handle<promise_type> parent) {
  Engine::Current().WaitOnChild(parent, std::move(*this));
}

detail::ClockAwaiter WaitForSeconds(float seconds) {
  return {{}, detail::WaitKind::kGameTime, Time::GameTimeAsDouble() + seconds};
}
detail::ClockAwaiter WaitForSecondsRealtime(float seconds) {
  return {{}, detail::WaitKind::kRealTime, Engine::Current().TimeData().unscaledTime + seconds};
}
detail::PredicateAwaiter WaitUntil(std::function<bool()> ready) { return {{}, std::move(ready)}; }
detail::PredicateAwaiter WaitWhile(std::function<bool()> busy) {
  if (!busy) return {};  // nothing to be busy with: ready, as an empty WaitUntil
  return {{}, [busy = std::move(busy)] { return !busy(); }};
}
detail::OperationAwaiter WaitFor(std::shared_ptr<AsyncOperation> op) { return {{}, std::move(op)}; }

}  // namespace engine
