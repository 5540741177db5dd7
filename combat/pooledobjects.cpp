/*
 * Picks an object by the size of the pool and then by a scan from the front, keeping no state
 * beyond the caller's vector.
 */
#include "combat/pooledobjects.h"

using namespace engine;

GameObject* Pooledobjects::Take(Pool& pool, int maximum, const Maker& make) {
  if (static_cast<int>(pool.size()) < maximum) {
    GameObject* made = make ? make() : nullptr;
    if (made) pool.emplace_back(made);
    return made;
  }
  for (Handle<GameObject>& member : pool) {
    GameObject* o = member.Get();
    // A lost member is replaced in its own slot. If making one fails, the scan moves on to later
    // members.
    if (!o || o->IsDestroying()) {
      GameObject* made = make ? make() : nullptr;
      if (!made) continue;
      member = made;
      return made;
    }
    if (!o->ActiveSelf()) {
      o->SetActive(true);
      return o;
    }
  }
  return nullptr;
}

GameObject* Pooledobjects::FirstSwitchedOff(const Pool& pool) {
  for (const Handle<GameObject>& member : pool)
    if (GameObject* o = member.Get(); o && !o->IsDestroying() && !o->ActiveSelf()) return o;
  return nullptr;
}
