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
  if (invoking_) invokeLater_.push_back(std::move(e));
  else PushInvoke(std::move(e));
}

void Engine::PushInvoke(std::shared_ptr<InvokeEntry> e) {
  const double due = e->due;
  const uint64_t seq = e->seq;
  invokeHeap_.push_back(InvokeSlot{due, seq, std::move(e)});
  std::push_heap(invokeHeap_.begin(), invokeHeap_.end(), InvokeLater{});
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
  while (!invokeHeap_.empty() && invokeHeap_.front().due <= now) {
    std::pop_heap(invokeHeap_.begin(), invokeHeap_.end(), InvokeLater{});
    std::shared_ptr<InvokeEntry> e = std::move(invokeHeap_.back().entry);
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
  for (auto& e : again)
    if (!e->cancelled) PushInvoke(std::move(e));
  invoking_ = false;
  for (auto& e : invokeLater_)
    if (!e->cancelled) PushInvoke(std::move(e));
  invokeLater_.clear();
  // Cancelled entries are dropped lazily; compact when they may dominate. Counting
  // cancels instead of scanning keeps a frame of far-off calls free.
  if (invokeHeap_.size() > 64 && invokesCancelled_ * 2 > invokeHeap_.size()) {
    invokeHeap_.erase(std::remove_if(invokeHeap_.begin(), invokeHeap_.end(), [](const auto& s) { return s.entry->cancelled; }),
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
  uint32_t nameId = 0;
  if (!name.empty()) {
    nameId = routineNames_.emplace(std::move(name), static_cast<uint32_t>(routineNames_.size() + 1)).first->second;
  }
  const RoutineId id = nextRoutine_++;
  routines_.push_back(RoutineEntry{id, routine.Release(), &owner, nameId});
  ResumeRoutine(routines_.size() - 1);  // runs up to its first wait, as the engine does
  return id;
}

void Engine::ResumeRoutine(size_t index) {
  Component* outer = routineOwner_;
  const Routine::Handle h = routines_[index].handle;
  routineOwner_ = routines_[index].owner;
  h.resume();
  routineOwner_ = outer;
  RoutineEntry& e = routines_[index];  // again: routines it started may have moved the block
  e.wait = h.promise().wait;
  if (h.done()) {
    e.finished = true;
    routinesDirty_ = true;
  }
}

size_t Engine::RoutineIndex(RoutineId id) const {
  auto it = std::lower_bound(routines_.begin(), routines_.end(), id,
                             [](const RoutineEntry& e, RoutineId wanted) { return e.id < wanted; });
  return it != routines_.end() && it->id == id ? static_cast<size_t>(it - routines_.begin()) : routines_.size();
}

void Engine::WaitOnChild(Routine::Handle parent, Routine child) {
  RoutineId id = 0;
  if (routineOwner_) id = StartRoutine(*routineOwner_, std::move(child), {});
  parent.promise().wait = detail::WaitKind::kChild;
  parent.promise().child = id;
}

void Engine::StopRoutine(const Component& owner, RoutineId id) {
  const size_t i = RoutineIndex(id);
  if (i == routines_.size() || routines_[i].owner != &owner) return;
  routines_[i].finished = true;
  routinesDirty_ = true;
}

void Engine::StopRoutines(const Component& owner, std::string_view name) {
  uint32_t nameId = 0;
  if (!name.empty()) {
    auto it = routineNames_.find(name);
    if (it == routineNames_.end()) return;  // no routine ever started by that name
    nameId = it->second;
  }
  for (RoutineEntry& e : routines_)
    if (e.owner == &owner && !e.finished && (nameId == 0 || e.name == nameId)) {
      e.finished = true;
      routinesDirty_ = true;
    }
}

size_t Engine::RunningRoutineCount() const {
  return static_cast<size_t>(std::count_if(routines_.begin(), routines_.end(), [](const auto& e) { return !e.finished; }));
}

bool Engine::WaitOver(const RoutineEntry& e) {
  auto& p = e.handle.promise();
  switch (p.wait) {
    case detail::WaitKind::kFrame: return true;
    case detail::WaitKind::kGameTime: return time_.time + kDueSlack >= p.until;
    case detail::WaitKind::kRealTime: return time_.unscaledTime + kDueSlack >= p.until;
    case detail::WaitKind::kPredicate:
      if (p.ready && !p.ready()) return false;
      p.ready = nullptr;  // the routine goes on at once: what the wait held goes now
      return true;
    case detail::WaitKind::kChild: break;
  }
  const size_t child = RoutineIndex(p.child);
  return child == routines_.size() || routines_[child].finished;
}

void Engine::RunRoutines() {
  if (routineOwner_) return;  // a frame stepped from inside a routine: none of them may run in it
  // By index: a routine, or a predicate it waits on, may start others. Entries are in
  // start order, so the first one started in this frame ends the pass: every wait lasts
  // at least a frame.
  for (size_t i = 0; i < routines_.size(); ++i) {
    const RoutineEntry& e = routines_[i];
    if (e.id >= firstRoutineOfFrame_) break;
    if (e.finished) continue;
    if (e.wait != detail::WaitKind::kFrame && !WaitOver(e)) continue;  // a frame's wait is over by now
    ResumeRoutine(i);
  }
  ReapRoutines();
}

void Engine::ReapRoutines() {
  // Never while a routine runs: it and the routines that started it are reached by index.
  if (!routinesDirty_ || routineOwner_) return;
  routinesDirty_ = false;
  std::vector<Routine::Handle> dead;
  size_t kept = 0;
  for (size_t i = 0; i < routines_.size(); ++i) {
    RoutineEntry& e = routines_[i];
    if (e.finished) {
      dead.push_back(e.handle);
      continue;
    }
    if (kept != i) routines_[kept] = std::move(e);
    ++kept;
  }
  routines_.erase(routines_.begin() + static_cast<std::ptrdiff_t>(kept), routines_.end());
  // Last: a routine's locals end here, and their destructors may start or stop routines.
  for (Routine::Handle h : dead) h.destroy();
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
detail::PredicateAwaiter WaitFor(std::shared_ptr<AsyncOperation> op) {
  return {{}, [op = std::move(op)] { return !op || op->IsDone(); }};
}

}  // namespace engine
