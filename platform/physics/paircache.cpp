#include "platform/physics/paircache.h"

#include <algorithm>
#include <vector>

namespace engine {
namespace {

// A proxy's partners in the order the broadphase made them. Each removal edits
// Bullet's pair and manifold arrays, whose order is the solver's: walking them in
// hash (address) order would make a run depend on where the allocator put things.
std::vector<btBroadphaseProxy*> InMadeOrder(const std::unordered_set<btBroadphaseProxy*>& set) {
  std::vector<btBroadphaseProxy*> out(set.begin(), set.end());
  std::sort(out.begin(), out.end(),
            [](const btBroadphaseProxy* x, const btBroadphaseProxy* y) { return x->m_uniqueId < y->m_uniqueId; });
  return out;
}

}  // namespace

btBroadphasePair* IndexedPairCache::addOverlappingPair(btBroadphaseProxy* a, btBroadphaseProxy* b) {
  // The base returns the existing pair when there is one: only a new pair is linked.
  const int before = getNumOverlappingPairs();
  btBroadphasePair* pair = btHashedOverlappingPairCache::addOverlappingPair(a, b);
  if (getNumOverlappingPairs() > before) Link(a, b);
  return pair;
}

void* IndexedPairCache::removeOverlappingPair(btBroadphaseProxy* a, btBroadphaseProxy* b, btDispatcher* dispatcher) {
  const int before = getNumOverlappingPairs();
  void* info = btHashedOverlappingPairCache::removeOverlappingPair(a, b, dispatcher);
  if (getNumOverlappingPairs() < before) Unlink(a, b);
  return info;
}

void IndexedPairCache::cleanProxyFromPairs(btBroadphaseProxy* proxy, btDispatcher* dispatcher) {
  auto it = partners_.find(proxy);
  if (it == partners_.end()) return;
  for (btBroadphaseProxy* other : InMadeOrder(it->second))
    if (btBroadphasePair* pair = findPair(proxy, other)) cleanOverlappingPair(*pair, dispatcher);
}

void IndexedPairCache::removeOverlappingPairsContainingProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) {
  auto it = partners_.find(proxy);
  if (it == partners_.end()) return;
  // Each removal unlinks both sides, so walk a copy.
  for (btBroadphaseProxy* other : InMadeOrder(it->second)) removeOverlappingPair(proxy, other, dispatcher);
}

int IndexedPairCache::PartnerCount(const btBroadphaseProxy* proxy) const {
  auto it = partners_.find(proxy);
  return it == partners_.end() ? 0 : static_cast<int>(it->second.size());
}

void IndexedPairCache::Link(btBroadphaseProxy* a, btBroadphaseProxy* b) {
  partners_[a].insert(b);
  partners_[b].insert(a);
}

void IndexedPairCache::Unlink(btBroadphaseProxy* a, btBroadphaseProxy* b) {
  auto drop = [this](btBroadphaseProxy* from, btBroadphaseProxy* other) {
    auto it = partners_.find(from);
    if (it == partners_.end()) return;
    it->second.erase(other);
    if (it->second.empty()) partners_.erase(it);
  };
  drop(a, b);
  drop(b, a);
}

}  // namespace engine
