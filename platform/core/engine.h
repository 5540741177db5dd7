#pragma once
// The frame loop. One Step(dt) runs, in this order:
//   1. services: frame start (input is sampled)
//   2. physics steps, floor(accumulated / fixed step) of them (none while the time
//      scale or the fixed step is 0 or less); each: pending Starts, FixedUpdate of
//      every behaviour, then the physics service (world step, contacts, triggers)
//   3. pending Starts, then Update
//   4. services: after update (navigation agents)
//   5. resumed routines
//   6. due delayed calls
//   7. services: tweens
//   8. LateUpdate, then services: after late update
//   9. OnGUI (the immediate-mode draw call)
//  10. deferred destroys (timed ones whose game time has come, then requested ones)
//  11. scene loads and unloads requested this frame
//  12. services: end of frame (the preference store commits)
// Within a phase objects run in creation order and components in the order added.
// Something enabled during a phase joins that phase from the next frame on.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/asyncoperation.h"
#include "platform/core/gameobject.h"
#include "platform/core/routine.h"
#include "platform/core/scene.h"
#include "platform/core/service.h"
#include "platform/core/templates.h"

namespace engine {

class Engine {
 public:
  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // The engine game code talks to; the most recently constructed live one.
  static Engine& Current();
  static Engine* CurrentOrNull();

  void Step(float dt);
  void StepFrames(int frames, float dt) {
    for (int i = 0; i < frames; ++i) Step(dt);
  }

  // Objects of every scene and the kept-alive ones, in creation order.
  const std::vector<std::unique_ptr<GameObject>>& Objects() const { return objects_; }
  GameObject* CreateObject(std::string name, Transform* parent = nullptr);
  void Destroy(GameObject* object, float delay = 0.0f);
  void Destroy(Component* component, float delay = 0.0f);
  // Runs the destroy callbacks now; memory is still released at the end of the frame.
  void DestroyImmediate(GameObject* object);
  void DontDestroyOnLoad(GameObject* object);

  // Objects created between these two wake together when the outermost build ends,
  // so builders can set fields before Awake runs.
  void BeginBuild();
  void EndBuild();

  template <class S>
  S& Service();
  template <class S>
  S* FindService() const;

  void Quit();
  bool QuitRequested() const { return quit_; }
  void SetApplicationPaused(bool paused);

  // ---- time ----
  struct TimeState {
    float delta = 0.0f;
    float unscaledDelta = 0.0f;
    double time = 0.0;
    double unscaledTime = 0.0;
    double fixedTime = 0.0;
    float timeScale = 1.0f;
    float fixedDelta = 0.02f;
    uint64_t frameCount = 0;
    bool inFixed = false;
    double accumulator = 0.0;
  };
  TimeState& TimeData() { return time_; }
  const TimeState& TimeData() const { return time_; }

  // ---- scenes ----
  struct SceneEntry {
    std::string name;
    SceneBuilder builder;
  };
  void RegisterScene(int buildIndex, std::string name, SceneBuilder builder);
  const std::map<int, SceneEntry>& SceneRegistry() const { return scenes_; }
  SceneInfo ActiveScene() const { return active_; }
  int FindSceneIndex(std::string_view name) const;  // -1 if unknown
  std::shared_ptr<AsyncOperation> RequestLoad(int buildIndex, bool async);
  std::shared_ptr<AsyncOperation> RequestUnload(int buildIndex);
  int AddSceneLoaded(SceneManager::LoadedCallback fn);
  void RemoveSceneLoaded(int id);

  // ---- templates ----
  void RegisterTemplate(std::string name, TemplateBuilder builder);
  bool HasTemplate(std::string_view name) const;
  GameObject* InstantiateTemplate(std::string_view name, const Vector3* position, const Quaternion* rotation,
                                  Transform* parent, bool active);

  // ---- delayed calls ----
  void ScheduleInvoke(Component& owner, std::string_view method, double delay, double interval, bool repeating);
  void CancelInvokes(const Component& owner, std::string_view method);  // empty name: all
  bool HasInvoke(const Component& owner, std::string_view method) const;
  size_t PendingInvokeCount() const { return invokeHeap_.size(); }

  // ---- routines ----
  RoutineId StartRoutine(Component& owner, Routine routine, std::string name);
  void StopRoutine(const Component& owner, RoutineId id);
  void StopRoutines(const Component& owner, std::string_view name);  // empty name: all
  size_t RunningRoutineCount() const;
  void WaitOnChild(Routine::Handle parent, Routine child);

  // ---- used by objects and components ----
  void OnComponentAdded(GameObject& object, Component& c);
  void SetComponentEnabled(Component& c, bool on);
  void SetHookAsleep(Component& c, Hook hook, bool asleep);
  void OnActiveChanged(GameObject& object);
  void OnParentChanged(GameObject& object);

 private:
  struct PhaseEntry {
    uint64_t order;        // stays when the entry becomes a hole, so the list remains searchable
    Component* component;  // null marks a hole
  };
  struct PhaseList {
    std::vector<PhaseEntry> items;    // sorted by order key
    // Beside each item, what the phase calls: the component once it has started, else
    // null. The phase reads only this, one pointer an item, as a bare loop would.
    std::vector<Component*> calls;
    std::vector<Component*> pending;  // enabled while the phase runs
    bool iterating = false;
    bool holes = false;
  };
  struct InvokeEntry {
    double due;
    double interval;
    uint64_t seq;
    bool repeating;
    bool cancelled = false;
    Component* owner;
    std::string method;
    const MethodTable::Call* call;
  };
  // A heap item keeps its entry's due time and order inline: sifting reads no entry.
  struct InvokeSlot {
    double due;
    uint64_t seq;
    std::shared_ptr<InvokeEntry> entry;
  };
  struct InvokeLater {
    bool operator()(const InvokeSlot& a, const InvokeSlot& b) const {
      return a.due != b.due ? a.due > b.due : a.seq > b.seq;
    }
  };
  struct RoutineEntry {
    RoutineId id;
    Routine::Handle handle;
    Component* owner;
    uint32_t name;  // its number in routineNames_, 0 for none: keeps the entry small
    detail::WaitKind wait = detail::WaitKind::kFrame;  // its promise's, read without touching the frame
    bool finished = false;
  };
  struct TimedDestroy {
    double at;
    Handle<GameObject> object;
    Handle<Component> component;
  };
  struct PendingLoad {
    int buildIndex = -1;
    bool async = false;
    std::shared_ptr<AsyncOperation> op;
  };

  void Wake(Component& c);
  void Enable(Component& c);
  void Disable(Component& c);
  void Activate(GameObject& o);
  void Deactivate(GameObject& o);
  bool ShouldBeActive(const GameObject& o) const;
  void Register(Component& c);
  void Unregister(Component& c);
  static void AddToPhase(PhaseList& list, Component& c);
  static void RemoveFromPhase(PhaseList& list, Component& c);
  // The hook is a template argument so that each phase makes a plain virtual call.
  template <void (Component::*Hook)()>
  void RunPhase(PhaseList& list);
  static void Insert(PhaseList& list, Component& c);
  static void MarkStarted(PhaseList& list, Component& c);
  static bool OrderBefore(const PhaseEntry& e, uint64_t order);
  void RunStarts();
  void RunInvokes();
  void PushInvoke(std::shared_ptr<InvokeEntry> e);
  void RunRoutines();
  void ReapRoutines();
  bool WaitOver(const RoutineEntry& e);  // takes a predicate that is over off the routine
  void ResumeRoutine(size_t index);
  size_t RoutineIndex(RoutineId id) const;  // the number of routines if there is none
  void RunDestroys();
  void DestroyNow(GameObject& o);
  void DestroyComponentNow(Component& c);
  void ReleaseDead();
  void RunSceneRequests();
  void ApplyLoad(int buildIndex);
  void ForgetComponent(Component& c);
  template <class S>
  S* KnownService() const;
  void Sort(std::vector<EngineService*>& v);
  template <class F>
  void ForServices(F&& f) {
    // A copy: a hook may create a service for the first time, which re-sorts the list.
    std::vector<EngineService*> order = serviceOrder_;
    for (EngineService* s : order) f(*s);
  }

  // Delays and frame times are floats summed in double: a due time this close counts
  // as reached, so three frames of 0.1 s reach a 0.3 s delay.
  static constexpr double kDueSlack = 1e-5;

  static Engine* current_;
  Engine* previous_ = nullptr;

  TimeState time_;
  std::vector<std::unique_ptr<GameObject>> objects_;
  uint64_t nextObject_ = 1;
  PhaseList phases_[kHookCount];
  std::vector<Handle<Component>> pendingStarts_;
  int buildDepth_ = 0;
  std::vector<Handle<GameObject>> built_;
  std::vector<Handle<GameObject>> destroyObjects_;
  std::vector<Handle<Component>> destroyComponents_;
  std::vector<TimedDestroy> timedDestroys_;
  bool deadPending_ = false;
  bool quit_ = false;

  std::vector<InvokeSlot> invokeHeap_;
  std::vector<std::shared_ptr<InvokeEntry>> invokeLater_;
  std::unordered_map<const Component*, std::vector<std::shared_ptr<InvokeEntry>>> invokesByOwner_;
  bool invoking_ = false;
  uint64_t nextInvoke_ = 1;
  size_t invokesCancelled_ = 0;  // since the heap was last compacted

  // In one block, in start order and so by id: the routine phase reads them in turn.
  // A routine may start others while it runs, so entries are reached by index.
  std::vector<RoutineEntry> routines_;
  Component* routineOwner_ = nullptr;  // of the routine running now, null between them
  std::map<std::string, uint32_t, std::less<>> routineNames_;  // the names routines started by
  RoutineId nextRoutine_ = 1;
  // Routines from this id on started in this frame: they wait at least until the next.
  RoutineId firstRoutineOfFrame_ = 1;
  bool routinesDirty_ = false;

  std::map<int, SceneEntry> scenes_;
  SceneInfo active_;
  PendingLoad pendingLoad_;
  std::vector<std::pair<int, std::shared_ptr<AsyncOperation>>> pendingUnloads_;
  std::map<int, SceneManager::LoadedCallback> loadedCallbacks_;
  int nextLoadedId_ = 1;
  bool loadingScene_ = false;

  std::unordered_map<std::string, TemplateBuilder> templates_;

  std::unordered_map<std::type_index, std::unique_ptr<EngineService>> services_;
  // The same services by class number (as components number theirs), filled on first
  // lookup: most frames look services up many times.
  mutable std::vector<EngineService*> serviceById_;
  std::vector<EngineService*> serviceOrder_;

  friend class Routine;
};

template <class S>
S* Engine::KnownService() const {
  const uint32_t id = ComponentTypes::Id<S>();
  if (id < serviceById_.size() && serviceById_[id]) return static_cast<S*>(serviceById_[id]);
  auto it = services_.find(typeid(S));
  if (it == services_.end()) return nullptr;
  if (id >= serviceById_.size()) serviceById_.resize(id + 1, nullptr);
  serviceById_[id] = it->second.get();
  return static_cast<S*>(it->second.get());
}

template <class S>
S& Engine::Service() {
  if (S* known = KnownService<S>()) return *known;
  auto s = std::make_unique<S>(*this);
  S& ref = *s;
  services_.emplace(typeid(S), std::move(s));
  serviceOrder_.push_back(&ref);
  Sort(serviceOrder_);
  return ref;
}

template <class S>
S* Engine::FindService() const {
  return KnownService<S>();
}

template <class T>
T* GameObject::FindObjectOfType(bool includeInactive) {
  for (const auto& o : Engine::Current().Objects()) {
    if (o->IsDestroying() || (!includeInactive && !o->ActiveInHierarchy())) continue;
    if (T* t = o->GetComponent<T>()) return t;
  }
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::FindObjectsOfType(bool includeInactive) {
  std::vector<T*> out;
  for (const auto& o : Engine::Current().Objects()) {
    if (o->IsDestroying() || (!includeInactive && !o->ActiveInHierarchy())) continue;
    o->AppendComponents(out);
  }
  return out;
}

// The calls game code makes, on the current engine.
void Destroy(GameObject* object, float delay = 0.0f);
void Destroy(Component* component, float delay = 0.0f);
void DestroyImmediate(GameObject* object);
void DontDestroyOnLoad(GameObject* object);

namespace Application {
void Quit();
bool IsQuitRequested();
}  // namespace Application

}  // namespace engine
