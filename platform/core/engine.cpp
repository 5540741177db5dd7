/*
 * Runs the frame and takes objects and components through waking, enabling, starting, disabling
 * and destruction. Step advances the clocks, then drives phases, services, routines, delayed calls
 * and destroys in a fixed order. A component reaches a phase list through Wake, Enable and
 * Register, but its slot there stays null until RunStarts marks it started. Destruction has two
 * stages: callbacks run and objects are marked dead, then ReleaseDead frees the memory late in the
 * frame. Callbacks may change the very state being walked, so the code leans on index loops,
 * handles, swapped-out queues and flags set before the call.
 */
#include "platform/core/engine.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "platform/core/log.h"

namespace engine {

Engine* Engine::current_ = nullptr;

// Engines nest: the new one becomes current and remembers the one before it, which the destructor
// puts back.
Engine::Engine() : previous_(current_) { current_ = this; }

Engine::~Engine() {
  // Tear down as a scene unload would, so components release what they hold.
  // Index loop: OnDestroy may create objects.
  for (size_t i = 0; i < objects_.size(); ++i)
    if (GameObject& o = *objects_[i]; !o.IsDestroying() && !o.GetTransform().Parent()) DestroyNow(o);
  // Objects go before services, and current_ is restored last, so OnDestroy callbacks above still
  // find this engine and its services.
  ReapRoutines();
  objects_.clear();
  serviceOrder_.clear();
  serviceById_.clear();
  services_.clear();
  if (current_ == this) current_ = previous_;
}

Engine& Engine::Current() {
  if (!current_) {
    // Game code ran without an engine: a programming error, never valid at run time.
    Debug::LogError("no engine is running");
    std::terminate();
  }
  return *current_;
}

Engine* Engine::CurrentOrNull() { return current_; }

// Stable, so services with equal Order keep the order they already had, which is the order of
// their creation.
void Engine::Sort(std::vector<EngineService*>& v) {
  std::stable_sort(v.begin(), v.end(), [](EngineService* a, EngineService* b) { return a->Order() < b->Order(); });
}

// ---------------------------------------------------------------- frame

void Engine::Step(float dt) {
  if (dt < 0.0f) dt = 0.0f;
  TimeState& t = time_;
  ++t.frameCount;
  // Ids only grow, so any routine with this id or a later one was started during this frame.
  firstRoutineOfFrame_ = nextRoutine_;
  t.unscaledDelta = dt;
  t.delta = dt * t.timeScale;
  t.unscaledTime += dt;
  t.time += t.delta;

  ForServices([](EngineService& s) { s.OnFrameStart(); });

  if (t.fixedDelta > 0.0f && t.timeScale > 0.0f) {
    // The remainder carries over: with a 0.02 s step, 0.05 s accumulated gives floor(2.5) = 2
    // steps and leaves 0.01 s for the next frame.
    t.accumulator += t.delta;
    // Tolerance keeps 0.02 s steps from losing one to rounding.
    int steps = static_cast<int>(std::floor(t.accumulator / t.fixedDelta + 1e-6));
    for (int i = 0; i < steps; ++i) {
      t.accumulator -= t.fixedDelta;
      t.fixedTime += t.fixedDelta;
      t.inFixed = true;
      RunStarts();
      RunPhase<&Component::FixedUpdate>(phases_[0]);
      float fixed = t.fixedDelta;
      ForServices([fixed](EngineService& s) { s.OnPhysicsStep(fixed); });
      t.inFixed = false;
    }
    // The tolerance can grant a step the accumulator is a hair short of, which leaves it slightly
    // below zero.
    if (t.accumulator < 0.0) t.accumulator = 0.0;
  }

  RunStarts();
  RunPhase<&Component::Update>(phases_[1]);
  ForServices([](EngineService& s) { s.OnAfterUpdate(); });
  RunRoutines();
  RunInvokes();
  ForServices([](EngineService& s) { s.OnTweens(); });
  RunPhase<&Component::LateUpdate>(phases_[2]);
  ForServices([](EngineService& s) { s.OnAfterLateUpdate(); });
  RunPhase<&Component::OnGUI>(phases_[3]);
  RunDestroys();
  RunSceneRequests();
  ReleaseDead();
  ForServices([](EngineService& s) { s.OnEndOfFrame(); });
}

template <void (Component::*Hook)()>
void Engine::RunPhase(PhaseList& list) {
  list.iterating = true;
  // Its size holds while the phase runs: what is enabled meanwhile waits in pending.
  for (size_t i = 0; i < list.calls.size(); ++i)
    if (Component* c = list.calls[i]) (c->*Hook)();
  list.iterating = false;
  // Items and calls are compacted together, since an index must mean the same component in both.
  if (list.holes) {
    size_t kept = 0;
    for (size_t i = 0; i < list.items.size(); ++i) {
      if (!list.items[i].component) continue;
      list.items[kept] = list.items[i];
      list.calls[kept] = list.calls[i];
      ++kept;
    }
    list.items.resize(kept);
    list.calls.resize(kept);
    list.holes = false;
  }
  if (!list.pending.empty()) {
    // Joins only after the holes are gone, so a component that was disabled and enabled again
    // during the phase has one entry, at its sorted place.
    std::vector<Component*> add;
    add.swap(list.pending);
    for (Component* c : add) Insert(list, *c);
  }
}

bool Engine::OrderBefore(const PhaseEntry& e, uint64_t order) { return e.order < order; }

void Engine::Insert(PhaseList& list, Component& c) {
  auto it = std::lower_bound(list.items.begin(), list.items.end(), c.order_, OrderBefore);
  // The calls slot goes in first because inserting into items invalidates the iterator its index
  // comes from.
  list.calls.insert(list.calls.begin() + (it - list.items.begin()), c.started_ ? &c : nullptr);
  list.items.insert(it, PhaseEntry{c.order_, &c});
}

// A component still in pending, or whose hook sleeps, has no item to mark; Insert reads started_
// when it joins.
void Engine::MarkStarted(PhaseList& list, Component& c) {
  auto it = std::lower_bound(list.items.begin(), list.items.end(), c.order_, OrderBefore);
  if (it != list.items.end() && it->component == &c) list.calls[static_cast<size_t>(it - list.items.begin())] = &c;
}

void Engine::RunStarts() {
  if (pendingStarts_.empty()) return;
  // Taken out by swap, so a component enabled by a Start below queues for the next RunStarts
  // instead of growing this vector.
  std::vector<Handle<Component>> now;
  now.swap(pendingStarts_);
  for (auto& h : now) {
    Component* c = h.Get();
    if (!c) continue;
    // Cleared before the checks, or a component skipped now could not queue again when it is next
    // enabled.
    c->startQueued_ = false;
    if (c->started_ || !c->live_ || c->destroying_) continue;  // queued again when it next enables
    c->started_ = true;
    for (int h = 0; h < kHookCount; ++h)
      if (c->hooks_ & (1u << h)) MarkStarted(phases_[h], *c);
    c->Start();
  }
}

// ---------------------------------------------------------------- lifecycle

bool Engine::ShouldBeActive(const GameObject& o) const {
  if (!o.woken_ || !o.activeSelf_ || o.destroying_) return false;
  const Transform* p = o.transform_.Parent();
  // Reads the parent's cached flag rather than walking up to the root, so a parent's flag must be
  // updated before its children are asked.
  return !p || p->GetGameObject().activeInHierarchy_;
}

void Engine::Register(Component& c) {
  for (int h = 0; h < kHookCount; ++h)
    if (c.hooks_ & ~c.asleep_ & (1u << h)) AddToPhase(phases_[h], c);
}

void Engine::Unregister(Component& c) {
  for (int h = 0; h < kHookCount; ++h)
    if (c.hooks_ & ~c.asleep_ & (1u << h)) RemoveFromPhase(phases_[h], c);
}

// Inserting during the phase would shift entries under its running index, so a newcomer waits in
// pending.
void Engine::AddToPhase(PhaseList& list, Component& c) {
  if (list.iterating) list.pending.push_back(&c);
  else Insert(list, c);
}

void Engine::RemoveFromPhase(PhaseList& list, Component& c) {
  // Pending comes first: a component disabled and re-enabled within one phase waits there, while
  // its old item is already a hole.
  auto pit = std::find(list.pending.begin(), list.pending.end(), &c);
  if (pit != list.pending.end()) {
    list.pending.erase(pit);
    return;
  }
  auto it = std::lower_bound(list.items.begin(), list.items.end(), c.order_, OrderBefore);
  if (it == list.items.end() || it->component != &c) return;
  const auto at = it - list.items.begin();
  if (list.iterating) {
    // Nulled in place rather than erased, so the running index stays right; the order key remains
    // for later binary searches.
    it->component = nullptr;
    list.calls[static_cast<size_t>(at)] = nullptr;
    list.holes = true;
  } else {
    list.items.erase(it);
    list.calls.erase(list.calls.begin() + at);
  }
}

void Engine::SetHookAsleep(Component& c, Hook hook, bool asleep) {
  // Only a frame-loop hook has a list to leave.
  const int phase = std::countr_zero(static_cast<uint32_t>(hook));
  // The bit's position is the phase index: kHookUpdate (1 << 1) gives 1, while kHookCollision (1
  // << 4) gives 4, which equals kHookCount and is ignored. A value with several bits or none is
  // ignored too.
  if (phase >= kHookCount || std::popcount(static_cast<uint32_t>(hook)) != 1) return;
  // Past this check the class overrides the hook and its state really changes, so the toggle below
  // cannot flip it the wrong way.
  if (!(c.hooks_ & hook) || ((c.asleep_ & hook) != 0) == asleep) return;
  c.asleep_ ^= hook;
  if (!c.live_) return;  // enabling registers only the hooks awake then
  PhaseList& list = phases_[phase];
  if (asleep) RemoveFromPhase(list, c);
  else AddToPhase(list, c);
}

// Awake runs once in a component's life, and awake_ is set first so that a nested call cannot
// repeat it. Awake may deactivate the object or destroy the component, which ends the waking; it
// may also enable the component itself, so live_ is checked before Enable.
void Engine::Wake(Component& c) {
  GameObject& o = *c.object_;
  if (!c.awake_) {
    c.awake_ = true;
    c.Awake();
    if (!o.activeInHierarchy_ || c.destroying_) return;
  }
  if (c.enabled_ && !c.live_) Enable(c);
}

void Engine::Enable(Component& c) {
  // Set before OnEnable so that a component switching itself off inside it is seen as live and
  // gets its OnDisable.
  c.live_ = true;
  c.OnEnable();
  if (!c.live_) return;  // disabled itself in OnEnable
  Register(c);
  // Start is queued once: startQueued_ keeps a component that is disabled and enabled again before
  // the queue runs from entering twice.
  if (!c.started_ && !c.startQueued_) {
    c.startQueued_ = true;
    pendingStarts_.emplace_back(&c);
  }
}

// Harmless on a component that is not live. The flag is cleared and the hooks removed before
// OnDisable, so a nested Disable returns at once.
void Engine::Disable(Component& c) {
  if (!c.live_) return;
  c.live_ = false;
  Unregister(c);
  c.OnDisable();
}

void Engine::Activate(GameObject& o) {
  // Set before the children are visited, because ShouldBeActive reads it from their parent. Both
  // loops test it again and stop if a callback deactivates the object.
  o.activeInHierarchy_ = true;
  // Index loop: Awake may add components or children.
  for (size_t i = 0; i < o.components_.size() && o.activeInHierarchy_; ++i) Wake(*o.components_[i]);
  for (size_t i = 0; i < o.transform_.children_.size() && o.activeInHierarchy_; ++i) {
    GameObject& child = o.transform_.children_[i]->GetGameObject();
    if (!child.activeInHierarchy_ && ShouldBeActive(child)) Activate(child);
  }
}

void Engine::Deactivate(GameObject& o) {
  o.activeInHierarchy_ = false;
  for (size_t i = 0; i < o.components_.size(); ++i) {
    Component& c = *o.components_[i];
    // Routines stop even for a component that is itself disabled, while its delayed calls stay
    // scheduled; ForgetComponent cancels those on destruction.
    StopRoutines(c, {});
    Disable(c);
  }
  for (size_t i = 0; i < o.transform_.children_.size(); ++i) {
    GameObject& child = o.transform_.children_[i]->GetGameObject();
    if (child.activeInHierarchy_) Deactivate(child);
  }
}

// Brings the cached activeInHierarchy_ into line with the present parent and flags, and does
// nothing when they already agree or the object is still being built.
void Engine::OnActiveChanged(GameObject& o) {
  if (!o.woken_) return;
  bool should = ShouldBeActive(o);
  if (should && !o.activeInHierarchy_) Activate(o);
  else if (!should && o.activeInHierarchy_) Deactivate(o);
}

void Engine::OnParentChanged(GameObject& o) {
  OnActiveChanged(o);
  // By index, not through a copy: reparenting is frequent and these hooks create nothing.
  for (size_t i = 0; i < serviceOrder_.size(); ++i) serviceOrder_[i]->OnParentChanged(o);
}

void Engine::OnComponentAdded(GameObject& o, Component& c) {
  // On an object that is inactive or still being built the component just waits; Activate wakes it
  // with the others.
  if (o.woken_ && o.activeInHierarchy_) Wake(c);
}

void Engine::SetComponentEnabled(Component& c, bool on) {
  if (c.enabled_ == on) return;
  c.enabled_ = on;
  GameObject& o = *c.object_;
  // Here only the wish is recorded in enabled_; Wake reads it when the object becomes active.
  if (!o.woken_ || !o.activeInHierarchy_ || c.destroying_) return;
  if (on) {
    // Reached when an earlier component's Awake enables a later one on the same object: it must
    // get its own Awake before OnEnable.
    if (!c.awake_) Wake(c);
    else Enable(c);
  } else {
    Disable(c);
  }
}

GameObject* Engine::CreateObject(std::string name, Transform* parent) {
  auto o = std::unique_ptr<GameObject>(new GameObject(std::move(name), nextObject_++));
  GameObject* raw = o.get();
  // With no scene loading and no valid active scene, the object is given scene -1.
  raw->scene_ = loadingScene_ || active_.IsValid() ? active_.buildIndex : -1;
  objects_.push_back(std::move(o));
  if (parent) raw->transform_.SetParent(parent, false);
  if (buildDepth_ > 0) {
    built_.emplace_back(raw);
  } else {
    raw->woken_ = true;
    OnActiveChanged(*raw);
  }
  return raw;
}

void Engine::BeginBuild() { ++buildDepth_; }

// Only the outermost call wakes the batch. All objects are marked woken before any is activated,
// so activating a parent takes its new children along, and the second loop skips those already
// active. Handles are used because an Awake may destroy a later object of the batch.
void Engine::EndBuild() {
  if (buildDepth_ == 0) return;
  if (--buildDepth_ > 0) return;
  std::vector<Handle<GameObject>> batch;
  batch.swap(built_);
  for (auto& h : batch)
    if (GameObject* o = h.Get()) o->woken_ = true;
  for (auto& h : batch) {
    GameObject* o = h.Get();
    if (o && !o->activeInHierarchy_ && ShouldBeActive(*o)) Activate(*o);
  }
}

// ---------------------------------------------------------------- destroy

void Engine::Destroy(GameObject* object, float delay) {
  if (!object || !object->IsAlive()) return;
  if (delay > 0.0f) {
    timedDestroys_.push_back({time_.time + delay, Handle<GameObject>(object), {}});
    return;
  }
  // Only queued here, so the object goes on working until RunDestroys. Asking twice is harmless,
  // as the second entry is skipped once destroying_ is set.
  destroyObjects_.emplace_back(object);
}

void Engine::Destroy(Component* component, float delay) {
  if (!component || !component->IsAlive()) return;
  if (delay > 0.0f) {
    timedDestroys_.push_back({time_.time + delay, {}, Handle<Component>(component)});
    return;
  }
  destroyComponents_.emplace_back(component);
}

void Engine::DestroyImmediate(GameObject* object) {
  if (object && object->IsAlive() && !object->destroying_) DestroyNow(*object);
}

void Engine::DontDestroyOnLoad(GameObject* object) {
  if (!object) return;
  // The flag is kept on roots only; for a child this warns and changes nothing.
  Transform& root = object->transform_.Root();
  if (&root != &object->transform_) {
    Debug::LogWarning("DontDestroyOnLoad only works for root GameObjects or components on root GameObjects.");
    return;
  }
  root.GetGameObject().keepAlive_ = true;
}

void Engine::RunDestroys() {
  if (!timedDestroys_.empty()) {
    std::vector<TimedDestroy> keep;
    for (auto& t : timedDestroys_) {
      // Due times are in scaled game time: a 0.5 s delay asked for at 2.0 is served in the first
      // frame whose time reaches 2.5, less kDueSlack.
      if (t.at > time_.time + kDueSlack) {
        keep.push_back(t);
        continue;
      }
      if (GameObject* o = t.object.Get()) destroyObjects_.emplace_back(o);
      if (Component* c = t.component.Get()) destroyComponents_.emplace_back(c);
    }
    timedDestroys_.swap(keep);
  }
  // OnDestroy may ask for more destroys: serve them in the same frame.
  while (!destroyComponents_.empty() || !destroyObjects_.empty()) {
    std::vector<Handle<Component>> comps;
    comps.swap(destroyComponents_);
    for (auto& h : comps)
      if (Component* c = h.Get(); c && !c->destroying_) DestroyComponentNow(*c);
    std::vector<Handle<GameObject>> objs;
    objs.swap(destroyObjects_);
    for (auto& h : objs)
      if (GameObject* o = h.Get(); o && !o->destroying_) DestroyNow(*o);
  }
}

void Engine::ForgetComponent(Component& c) {
  CancelInvokes(c, {});
  StopRoutines(c, {});
}

// Marked as destroying first, so a callback that enables the component again has no effect.
// OnDisable comes before OnDestroy, and OnDestroy is skipped if Awake never ran.
void Engine::DestroyComponentNow(Component& c) {
  c.destroying_ = true;
  Disable(c);
  ForgetComponent(c);
  if (c.awake_) c.OnDestroy();
  c.MarkDead();
  deadPending_ = true;
}

void Engine::DestroyNow(GameObject& root) {
  // Collect the subtree first: callbacks below may reparent or create objects.
  std::vector<GameObject*> tree;
  std::vector<GameObject*> stack{&root};
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    if (o->destroying_) continue;
    o->destroying_ = true;
    tree.push_back(o);
    // Pushed in reverse so they pop in order: for children A and B, A and its whole subtree come
    // before B, and a parent comes before its children.
    for (auto it = o->transform_.children_.rbegin(); it != o->transform_.children_.rend(); ++it)
      stack.push_back(&(*it)->GetGameObject());
  }
  // The whole subtree gets its OnDisable calls before the first OnDestroy below.
  if (root.activeInHierarchy_) Deactivate(root);
  for (GameObject* o : tree) {
    for (size_t i = 0; i < o->components_.size(); ++i) {
      Component& c = *o->components_[i];
      if (c.destroying_) continue;  // destroyed on its own earlier this frame
      c.destroying_ = true;
      ForgetComponent(c);
      if (c.awake_) c.OnDestroy();
    }
  }
  // Services hear of it after every OnDestroy but before anything is marked dead, while the
  // objects can still be read.
  for (GameObject* o : tree) ForServices([o](EngineService& s) { s.OnObjectDestroyed(*o); });
  // Only the root needs unlinking, and only from a parent that survives; links inside the subtree
  // go with it.
  if (Transform* p = root.transform_.parent_; p && !p->GetGameObject().destroying_) root.transform_.Unlink();
  for (GameObject* o : tree) {
    for (auto& c : o->components_) c->MarkDead();
    o->MarkDead();
  }
  deadPending_ = true;
}

void Engine::ReleaseDead() {
  if (!deadPending_) return;
  deadPending_ = false;
  // Routines are reaped before the components that own them are freed.
  ReapRoutines();
  for (auto& o : objects_) {
    if (!o->IsAlive()) continue;
    auto& cs = o->components_;
    const size_t before = cs.size();
    cs.erase(std::remove_if(cs.begin(), cs.end(), [](const std::unique_ptr<Component>& c) { return !c->IsAlive(); }),
             cs.end());
    // Remembered lookup answers could refer to a component just freed, so they are dropped when
    // the list has shrunk.
    if (cs.size() != before) o->ForgetLookups();
  }
  objects_.erase(std::remove_if(objects_.begin(), objects_.end(),
                                [](const std::unique_ptr<GameObject>& o) { return !o->IsAlive(); }),
                 objects_.end());
}

// Tells live components once and records the request for QuitRequested; nothing is torn down here
// and later calls do nothing.
void Engine::Quit() {
  if (quit_) return;
  quit_ = true;
  for (size_t i = 0; i < objects_.size(); ++i) {
    GameObject& o = *objects_[i];
    if (!o.activeInHierarchy_) continue;
    for (size_t j = 0; j < o.components_.size(); ++j)
      if (o.components_[j]->live_) o.components_[j]->OnApplicationQuit();
  }
}

void Engine::SetApplicationPaused(bool paused) {
  // By index, since a callback may create objects and so reallocate the vector. Components that
  // are not live are not told.
  for (size_t i = 0; i < objects_.size(); ++i) {
    GameObject& o = *objects_[i];
    if (!o.activeInHierarchy_) continue;
    for (size_t j = 0; j < o.components_.size(); ++j)
      if (o.components_[j]->live_) o.components_[j]->OnApplicationPause(paused);
  }
}

// ---------------------------------------------------------------- facade

void Destroy(GameObject* object, float delay) { Engine::Current().Destroy(object, delay); }
// Like the other free functions here, it needs a live engine: Current() ends the program when
// there is none.
void Destroy(Component* component, float delay) { Engine::Current().Destroy(component, delay); }
void DestroyImmediate(GameObject* object) { Engine::Current().DestroyImmediate(object); }
void DontDestroyOnLoad(GameObject* object) { Engine::Current().DontDestroyOnLoad(object); }

namespace Application {
void Quit() { Engine::Current().Quit(); }
bool IsQuitRequested() { return Engine::Current().QuitRequested(); }
}  // namespace Application

}  // namespace engine
