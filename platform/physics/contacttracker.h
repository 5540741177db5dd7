#pragma once
// Contact and trigger pairs, per collider pair. After each step it reads Bullet's
// contact manifolds, compares the touching pairs with the previous step's and
// delivers Enter (new), Stay (still touching) and Exit (gone). A collider leaving
// the world drops its pairs without an Exit.
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "platform/physics/collision.h"

class btDispatcher;

namespace engine {

class Collider;

class ContactTracker {
 public:
  void Collect(btDispatcher& dispatcher);
  void Deliver();
  void Forget(const Collider& c);
  size_t PairCount() const { return current_.size(); }

 private:
  struct Pair {
    Collider* a = nullptr;  // the collider with the lower id
    Collider* b = nullptr;
    bool trigger = false;
    std::vector<ContactPoint> points;  // as a sees them: normals point from b to a
    Vector3 relativeVelocity{0.0f};    // b's velocity minus a's
  };
  using Key = std::pair<uint64_t, uint64_t>;
  std::map<Key, Pair> current_, previous_;
};

}  // namespace engine
