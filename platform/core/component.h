#pragma once
// Components: what game code attaches to objects. The frame loop keeps one list per
// hook and puts a component on a list only if its class overrides that hook, so an
// idle hook costs nothing.
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/handle.h"
#include "platform/core/methods.h"
#include "platform/core/routine.h"
#include "platform/core/value.h"

namespace engine {

class GameObject;
class Transform;
class Collider;
struct Collision;
struct ControllerColliderHit;

enum Hook : uint32_t {
  kHookFixedUpdate = 1u << 0,
  kHookUpdate = 1u << 1,
  kHookLateUpdate = 1u << 2,
  kHookOnGUI = 1u << 3,
  // Not on the frame loop: the class overrides a collision or a trigger callback, so
  // the physics service calls (and builds the argument for) only such components.
  kHookCollision = 1u << 4,
  kHookTrigger = 1u << 5,
};
inline constexpr int kHookCount = 4;  // the frame-loop hooks, the lowest bits

class Component : public Lived {
 public:
  Component() = default;
  ~Component() override;

  GameObject& GetGameObject() const { return *object_; }
  Transform& GetTransform() const;
  const std::string& Name() const;

  // Only behaviours honour it in the frame loop; other components may read it.
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool on);
  bool IsActiveAndEnabled() const;

  template <class T>
  T* GetComponent() const;

  // Lifecycle, in the order the frame loop calls them.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnGUI() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationQuit() {}

  // Physics callbacks, delivered to the collider's object and its body's object.
  virtual void OnCollisionEnter(const Collision&) {}
  virtual void OnCollisionStay(const Collision&) {}
  virtual void OnCollisionExit(const Collision&) {}
  virtual void OnTriggerEnter(Collider&) {}
  virtual void OnTriggerStay(Collider&) {}
  virtual void OnTriggerExit(Collider&) {}
  virtual void OnControllerColliderHit(const ControllerColliderHit&) {}

  // Delayed calls by registered name, in scaled game time.
  void Invoke(std::string_view method, float delay);
  void InvokeRepeating(std::string_view method, float delay, float interval);
  void CancelInvoke();
  void CancelInvoke(std::string_view method);
  bool IsInvoking() const;
  bool IsInvoking(std::string_view method) const;

  // Routines; they end when the object is deactivated or destroyed.
  RoutineId StartCoroutine(Routine routine);
  RoutineId StartCoroutine(std::string_view name, const Value& arg = {});
  void StopCoroutine(RoutineId id);
  void StopCoroutine(std::string_view name);
  void StopAllCoroutines();

  // Calls a registered operation now; false (and an error line) if there is none.
  bool CallMethod(std::string_view name, const Value& arg = {});
  const MethodTable& Methods() const { return *methods_; }
  bool HasMethod(std::string_view name) const;

  uint32_t Hooks() const { return hooks_; }
  uint64_t OrderKey() const { return order_; }
  bool IsAwake() const { return awake_; }
  bool IsStarted() const { return started_; }
  bool IsDestroying() const { return destroying_; }

 protected:
  // Takes a hook the class overrides off the frame loop until it is woken: a component
  // with nothing to do for a while then costs nothing a frame. A sleeping hook stays
  // asleep through disabling and enabling.
  void SleepHook(Hook hook);
  void WakeHook(Hook hook);

 private:
  friend class GameObject;
  friend class Engine;
  GameObject* object_ = nullptr;
  const MethodTable* methods_ = nullptr;
  uint32_t hooks_ = 0;
  uint32_t asleep_ = 0;      // hooks taken off the frame loop
  uint32_t type_ = 0;        // its class, as ComponentTypes numbers it
  uint64_t order_ = 0;       // (object creation, add order): the frame loop's order
  bool enabled_ = true;
  bool awake_ = false;
  bool live_ = false;        // OnEnable ran and OnDisable has not
  bool started_ = false;
  bool startQueued_ = false;
  bool destroying_ = false;
};

// Many engines call the updating kind of component a behaviour.
using Behaviour = Component;

template <class T>
constexpr uint32_t HooksOf() {
  uint32_t h = 0;
  if (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>) h |= kHookFixedUpdate;
  if (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) h |= kHookUpdate;
  if (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>) h |= kHookLateUpdate;
  if (!std::is_same_v<decltype(&T::OnGUI), void (Component::*)()>) h |= kHookOnGUI;
  using CollisionCall = void (Component::*)(const Collision&);
  if (!std::is_same_v<decltype(&T::OnCollisionEnter), CollisionCall> ||
      !std::is_same_v<decltype(&T::OnCollisionStay), CollisionCall> ||
      !std::is_same_v<decltype(&T::OnCollisionExit), CollisionCall>)
    h |= kHookCollision;
  using TriggerCall = void (Component::*)(Collider&);
  if (!std::is_same_v<decltype(&T::OnTriggerEnter), TriggerCall> ||
      !std::is_same_v<decltype(&T::OnTriggerStay), TriggerCall> ||
      !std::is_same_v<decltype(&T::OnTriggerExit), TriggerCall>)
    h |= kHookTrigger;
  return h;
}

}  // namespace engine

// Component::GetComponent is defined with GameObject; every user of the one gets both.
#include "platform/core/gameobject.h"  // IWYU pragma: export
