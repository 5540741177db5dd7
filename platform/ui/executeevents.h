#pragma once
// Delivery of pointer events to the handler components of an object. Only active and
// enabled components take events; the handler list is taken before any is called, so a
// handler may add or destroy components.
#include <vector>

#include "platform/core/gameobject.h"
#include "platform/core/handle.h"

namespace engine {

class ExecuteEvents {
 public:
  template <class H>
  static bool CanHandle(const GameObject& object) {
    for (const auto& c : object.Components())
      if (dynamic_cast<H*>(c.get()) && c->IsActiveAndEnabled()) return true;
    return false;
  }

  // The first object from `start` up through its parents with a handler of H.
  template <class H>
  static GameObject* GetEventHandler(GameObject* start) {
    for (Transform* t = start ? &start->GetTransform() : nullptr; t; t = t->Parent())
      if (CanHandle<H>(t->GetGameObject())) return &t->GetGameObject();
    return nullptr;
  }

  // Calls `call(handler)` on every handler of H on the object; false if there is none.
  template <class H, class F>
  static bool Execute(GameObject* object, F&& call) {
    if (!object || !object->IsAlive()) return false;
    std::vector<Handle<Component>> handlers;
    for (const auto& c : object->Components())
      if (dynamic_cast<H*>(c.get()) && c->IsActiveAndEnabled()) handlers.emplace_back(c.get());
    for (const Handle<Component>& h : handlers)
      if (Component* c = h.Get(); c && c->IsActiveAndEnabled()) call(*dynamic_cast<H*>(c));
    return !handlers.empty();
  }
};

}  // namespace engine
