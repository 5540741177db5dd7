/*
 * Gives game code its calls on components and forwards nearly all of them to the current engine,
 * which owns the schedules, routines and phase lists. Methods are reached by name through the
 * class's MethodTable, which holds plain calls and routine starters separately. A name is looked
 * up before anything is scheduled or started, so an unknown one ends in an error line.
 * AsyncOperation, also here, holds completion callbacks until Finish runs them.
 */
#include "platform/core/component.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace engine {

Component::~Component() = default;

Transform& Component::GetTransform() const { return object_->GetTransform(); }
const std::string& Component::Name() const { return object_->Name(); }

void Component::SetEnabled(bool on) { Engine::Current().SetComponentEnabled(*this, on); }

void Component::SleepHook(Hook hook) { Engine::Current().SetHookAsleep(*this, hook, true); }

void Component::WakeHook(Hook hook) { Engine::Current().SetHookAsleep(*this, hook, false); }

bool Component::IsActiveAndEnabled() const { return enabled_ && object_->ActiveInHierarchy() && !destroying_; }

bool Component::HasMethod(std::string_view name) const {
  return methods_->FindCall(name) || methods_->FindRoutine(name);
}

namespace {
void Unregistered(const Component& c, std::string_view method) {
  Debug::LogError("Trying to Invoke method: " + c.Name() + "." + std::string(method) + " couldn't be called.");
}
}  // namespace

// Accepts plain calls only: a name registered just as a routine is reported as not callable,
// though HasMethod answers true for it.
void Component::Invoke(std::string_view method, float delay) {
  if (!methods_->FindCall(method)) return Unregistered(*this, method);
  Engine::Current().ScheduleInvoke(*this, method, delay, 0.0, false);
}

void Component::InvokeRepeating(std::string_view method, float delay, float interval) {
  if (!methods_->FindCall(method)) return Unregistered(*this, method);
  Engine::Current().ScheduleInvoke(*this, method, delay, interval, true);
}

void Component::CancelInvoke() { Engine::Current().CancelInvokes(*this, {}); }
void Component::CancelInvoke(std::string_view method) {
  // To the engine an empty name means every delayed call of this component, so an empty argument
  // is stopped here and cancels nothing.
  if (!method.empty()) Engine::Current().CancelInvokes(*this, method);
}
bool Component::IsInvoking() const { return Engine::Current().HasInvoke(*this, {}); }
bool Component::IsInvoking(std::string_view method) const {
  return !method.empty() && Engine::Current().HasInvoke(*this, method);
}

RoutineId Component::StartCoroutine(Routine routine) {
  return Engine::Current().StartRoutine(*this, std::move(routine), {});
}

// Returns 0 when the name is unknown. The name is handed on with the routine so that StopCoroutine
// can find it by name later.
RoutineId Component::StartCoroutine(std::string_view name, const Value& arg) {
  const auto* start = methods_->FindRoutine(name);
  if (!start) {
    Debug::LogError("Coroutine '" + std::string(name) + "' couldn't be started!");
    return 0;
  }
  return Engine::Current().StartRoutine(*this, (*start)(*this, arg), std::string(name));
}

void Component::StopCoroutine(RoutineId id) { Engine::Current().StopRoutine(*this, id); }
void Component::StopCoroutine(std::string_view name) {
  if (!name.empty()) Engine::Current().StopRoutines(*this, name);
}
void Component::StopAllCoroutines() { Engine::Current().StopRoutines(*this, {}); }

bool Component::CallMethod(std::string_view name, const Value& arg) {
  if (const auto* call = methods_->FindCall(name)) {
    (*call)(*this, arg);
    return true;
  }
  if (const auto* start = methods_->FindRoutine(name)) {
    // Started without its name, so StopCoroutine by name does not match it; StopAllCoroutines
    // still does.
    StartCoroutine((*start)(*this, arg));
    return true;
  }
  Debug::LogError("method '" + std::string(name) + "' is not callable on '" + Name() + "'");
  return false;
}

const MethodTable::Call* MethodTable::FindCall(std::string_view name) const {
  auto it = calls_.find(std::string(name));
  return it == calls_.end() ? nullptr : &it->second;
}

const MethodTable::Start* MethodTable::FindRoutine(std::string_view name) const {
  auto it = starts_.find(std::string(name));
  return it == starts_.end() ? nullptr : &it->second;
}

void MethodTable::ReportBadArgument(const std::string& name) {
  Debug::LogError("wrong argument type for '" + name + "'");
}

// A callback added after completion runs at once, inside this call, so a late caller is not left
// waiting.
void AsyncOperation::OnCompleted(std::function<void()> fn) {
  if (done_) {
    fn();
    return;
  }
  completed_.push_back(std::move(fn));
}

void AsyncOperation::Finish() {
  if (done_) return;
  done_ = true;
  progress_ = 1.0f;
  // The list is emptied before the callbacks run. One that calls OnCompleted again finds done_ set
  // and runs its function directly, so the loop's vector never grows under it.
  std::vector<std::function<void()>> fns;
  fns.swap(completed_);
  for (auto& f : fns) f();
}

}  // namespace engine
