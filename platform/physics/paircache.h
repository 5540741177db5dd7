#pragma once
// Bullet's hashed pair cache answers "every pair of this object" by scanning every
// pair in the world, so removing, teleporting or re-filtering one object cost as much
// as the whole city held. This one keeps each proxy's partners beside the hash, and
// those questions cost the object's own pairs only.
#include <BulletCollision/BroadphaseCollision/btOverlappingPairCache.h>

#include <unordered_map>
#include <unordered_set>

namespace engine {

class IndexedPairCache : public btHashedOverlappingPairCache {
 public:
  btBroadphasePair* addOverlappingPair(btBroadphaseProxy* a, btBroadphaseProxy* b) override;
  void* removeOverlappingPair(btBroadphaseProxy* a, btBroadphaseProxy* b, btDispatcher* dispatcher) override;
  void cleanProxyFromPairs(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;
  void removeOverlappingPairsContainingProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;

  // The proxies paired with this one (for checks).
  int PartnerCount(const btBroadphaseProxy* proxy) const;

 private:
  void Link(btBroadphaseProxy* a, btBroadphaseProxy* b);
  void Unlink(btBroadphaseProxy* a, btBroadphaseProxy* b);

  // A set, not a list: the ground pairs with nearly every moving object.
  std::unordered_map<const btBroadphaseProxy*, std::unordered_set<btBroadphaseProxy*>> partners_;
};

}  // namespace engine
