#pragma once
// Objects: a name, tag and layer, an active flag, a transform in a hierarchy and an
// ordered list of components.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/componenttypes.h"
#include "platform/core/handle.h"
#include "platform/core/transform.h"

namespace engine {

enum class SendMessageOptions { RequireReceiver, DontRequireReceiver };

class GameObject : public Lived {
 public:
  // A new empty object in the active scene (or in the scene being built).
  static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr);

  // Active objects only; a name with '/' is a path from a root object.
  static GameObject* Find(std::string_view nameOrPath);
  static GameObject* FindWithTag(std::string_view tag);
  static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);
  template <class T>
  static T* FindObjectOfType(bool includeInactive = false);
  template <class T>
  static std::vector<T*> FindObjectsOfType(bool includeInactive = false);

  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;
  ~GameObject() override;

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& Tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  int Layer() const { return layer_; }
  void SetLayer(int layer);
  void SetLayerRecursively(int layer);

  bool ActiveSelf() const { return activeSelf_; }
  bool ActiveInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);
  // Switch-offs (SetActive(false) on an object that was on) so far, in every engine of the
  // process: a list that found its objects on may trust that while this stays the same.
  static uint64_t SwitchOffCount();

  Transform& GetTransform() { return transform_; }
  const Transform& GetTransform() const { return transform_; }

  template <class T, class... Args>
  T* AddComponent(Args&&... args);
  template <class T>
  T* GetComponent() const;
  template <class T>
  std::vector<T*> GetComponents() const;
  // Self first, then descendants depth-first; inactive objects (this one too) only if asked.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  // Self first, then each parent up to the root.
  template <class T>
  T* GetComponentInParent(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInParent(bool includeInactive = false) const;
  const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

  // Calls the named operation on every component that registers it.
  void SendMessage(std::string_view method, const Value& arg = {},
                   SendMessageOptions options = SendMessageOptions::RequireReceiver);
  void SendMessageUpwards(std::string_view method, const Value& arg = {},
                          SendMessageOptions options = SendMessageOptions::RequireReceiver);
  void BroadcastMessage(std::string_view method, const Value& arg = {},
                        SendMessageOptions options = SendMessageOptions::RequireReceiver);

  uint64_t InstanceId() const { return seq_; }
  int SceneIndex() const { return scene_; }
  bool IsKeptAlive() const { return keepAlive_; }
  bool IsDestroying() const { return destroying_; }

 private:
  friend class Engine;
  friend class Transform;
  friend class Component;
  GameObject(std::string name, uint64_t seq);
  Component* Attach(std::unique_ptr<Component> c, const MethodTable& methods, uint32_t hooks, uint32_t type);
  template <class T>
  bool Holds(const Component& c) const;
  void ForgetLookups() const { lookups_ = {}; }
  int CallOnSelf(std::string_view method, const Value& arg);
  void BroadcastInto(std::string_view method, const Value& arg, int& receivers);
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const;
  // Adds this object's components that are T, in order.
  template <class T>
  void AppendComponents(std::vector<T*>& out) const;

  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool woken_ = false;  // left the build batch
  bool keepAlive_ = false;
  bool destroying_ = false;
  int scene_ = -1;
  uint64_t seq_ = 0;
  uint64_t nextComponent_ = 0;
  Transform transform_;
  std::vector<std::unique_ptr<Component>> components_;
  // The last few GetComponent answers (null ones too), by looked-up class; emptied
  // whenever the component list changes.
  struct Lookup {
    const void* type = nullptr;
    Component* found = nullptr;
  };
  mutable std::array<Lookup, 4> lookups_{};
  mutable uint8_t nextLookup_ = 0;
};

// ---- templates ----

template <class T, class... Args>
T* GameObject::AddComponent(Args&&... args) {
  static_assert(std::is_base_of_v<Component, T>, "AddComponent takes a Component");
  auto c = std::make_unique<T>(std::forward<Args>(args)...);
  T* raw = c.get();
  Attach(std::move(c), MethodTableOf<T>(), HooksOf<T>(), ComponentTypes::Id<T>());
  return raw;
}

template <class T>
bool GameObject::Holds(const Component& c) const {
  return ComponentTypes::Is<T>(&c, c.type_);
}

template <class T>
T* GameObject::GetComponent() const {
  if constexpr (std::is_base_of_v<Component, T>) {
    const void* type = ComponentTypes::Key<T>();
    for (const Lookup& l : lookups_)
      if (l.type == type) return static_cast<T*>(l.found);
    Component* found = nullptr;
    for (const auto& c : components_)
      if (Holds<T>(*c)) {
        found = c.get();
        break;
      }
    lookups_[nextLookup_] = {type, found};
    nextLookup_ = static_cast<uint8_t>((nextLookup_ + 1) % lookups_.size());
    return static_cast<T*>(found);
  } else {  // an interface beside Component: only a cast can tell
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
}

template <class T>
void GameObject::AppendComponents(std::vector<T*>& out) const {
  for (const auto& c : components_) {
    if constexpr (std::is_base_of_v<Component, T>) {
      if (Holds<T>(*c)) out.push_back(static_cast<T*>(c.get()));
    } else if (auto* t = dynamic_cast<T*>(c.get())) {
      out.push_back(t);
    }
  }
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
  std::vector<T*> out;
  AppendComponents(out);
  return out;
}

template <class T>
void GameObject::CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
  // As GetComponentInChildren: an inactive object is skipped even when it is the one asked.
  if (!includeInactive && !activeInHierarchy_) return;
  AppendComponents(out);
  for (Transform* child : transform_.Children()) child->GetGameObject().CollectInChildren(out, includeInactive);
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  CollectInChildren(out, includeInactive);
  return out;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy_) return nullptr;
  if (T* t = GetComponent<T>()) return t;
  for (Transform* child : transform_.Children())
    if (T* t = child->GetGameObject().GetComponentInChildren<T>(includeInactive)) return t;
  return nullptr;
}

template <class T>
T* GameObject::GetComponentInParent(bool includeInactive) const {
  for (const Transform* t = &transform_; t; t = t->Parent()) {
    const GameObject& o = t->GetGameObject();
    if (!includeInactive && !o.activeInHierarchy_) continue;
    if (T* c = o.GetComponent<T>()) return c;
  }
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInParent(bool includeInactive) const {
  std::vector<T*> out;
  for (const Transform* t = &transform_; t; t = t->Parent()) {
    const GameObject& o = t->GetGameObject();
    if (!includeInactive && !o.activeInHierarchy_) continue;
    o.AppendComponents(out);
  }
  return out;
}

template <class T>
T* Component::GetComponent() const {
  return object_->GetComponent<T>();
}

// For a reference that may be empty or gone: switches the object if it is there...
inline void SetShown(const Handle<GameObject>& object, bool on) {
  if (GameObject* o = object.Get()) o->SetActive(on);
}
// ...and tells whether it is there and active in the hierarchy.
inline bool IsShown(const Handle<GameObject>& object) { return object && object->ActiveInHierarchy(); }

}  // namespace engine
