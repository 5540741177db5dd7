/*
 * Gathers the triangles of colliders that stay put by walking the engine's objects, filtering by
 * state, layer and body, and letting each remaining collider append its own. Without an engine the
 * result is empty.
 */
#include "platform/physics/staticgeometry.h"

#include "platform/core/engine.h"
#include "platform/core/gameobject.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"

namespace engine {
namespace {

// Whether the nearest enabled body at or above the object is simulated.
bool MovesWithBody(const GameObject& o) {
  for (const Transform* t = &o.GetTransform(); t; t = t->Parent()) {
    const Rigidbody* b = t->GetGameObject().GetComponent<Rigidbody>();
    // The first enabled body decides: a kinematic child below a simulated parent counts as static.
    if (b && b->Enabled()) return !b->IsKinematic();
  }
  return false;
}

}  // namespace

StaticGeometry CollectStaticGeometry(int layerMask) {
  StaticGeometry out;
  Engine* engine = Engine::CurrentOrNull();
  if (!engine) return out;
  uint32_t mask = static_cast<uint32_t>(layerMask);
  for (const auto& o : engine->Objects()) {
    if (o->IsDestroying() || !o->ActiveInHierarchy()) continue;
    int layer = o->Layer();
    // The range test comes first because shifting a 32-bit value by 32 or more is undefined.
    if (layer < 0 || layer > 31 || (mask & (1u << layer)) == 0) continue;
    // The parent walk runs at most once per object, and only when a collider qualifies.
    bool checkedBody = false, moving = false;
    for (const auto& component : o->Components()) {
      const auto* c = dynamic_cast<const Collider*>(component.get());
      if (!c || !c->Enabled() || c->IsDestroying() || c->IsTrigger()) continue;
      if (!checkedBody) {
        moving = MovesWithBody(*o);
        checkedBody = true;
      }
      if (!moving) c->AppendTriangles(out);
    }
  }
  return out;
}

}  // namespace engine
