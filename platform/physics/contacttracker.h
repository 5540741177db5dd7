#pragma once
// Contact and trigger pairs, per collider pair. After each step it reads Bullet's
// contact manifolds, compares the touching pairs with the previous step's and
// delivers Enter (new), Stay (still touching, while a side is awake) and Exit (gone).
// A collider leaving the world drops its pairs without an Exit.
#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/physics/collision.h"

class btDispatcher;
class btPersistentManifold;

namespace engine {

class Collider;

class ContactTracker {
 public:
  ContactTracker();
  ~ContactTracker();
  ContactTracker(const ContactTracker&) = delete;
  ContactTracker& operator=(const ContactTracker&) = delete;
  // Which callback an event calls; public for the delivery helpers.
  enum class Phase { Enter, Stay, Exit };

  void Collect(btDispatcher& dispatcher);
  void Deliver();
  // Drops a collider's pairs without an Exit; its objects have left Bullet's world.
  void Forget(const Collider& c);
  // Bullet dropped a manifold: the pairs resting on it are read again at delivery.
  void ManifoldGone(const btPersistentManifold* m);
  // Forgotten colliders' pairs count until the next step.
  size_t PairCount() const { return current_.size() + resting_.size(); }

 private:
  struct Pair {
    Collider* a = nullptr;  // the collider with the lower id
    Collider* b = nullptr;
    bool trigger = false;
    bool resting = false;  // both sides asleep: no Stay
    bool touched = false;  // touching in the step before too: no Enter
    std::vector<ContactPoint> points;  // as a sees them: normals point from b to a
    Vector3 relativeVelocity{0.0f};    // b's velocity minus a's
  };
  using Key = std::pair<uint64_t, uint64_t>;
  struct KeyHash {
    size_t operator()(const Key& k) const noexcept {
      return static_cast<size_t>(k.first * 0x9E3779B97F4A7C15ull ^ k.second);
    }
  };
  using Pairs = std::unordered_map<Key, Pair, KeyHash>;
  // Moves a pair that touched in the last step to the resting pairs, filed under its
  // manifold; false when there is none to move (its first points are then read as usual).
  bool Carry(const Key& key, const btPersistentManifold* m);
  // Leaves a resting manifold's pairs for delivery to settle: Stay if read again, else Exit.
  void Wake(const btPersistentManifold* m);
  void DropForgotten();
  // The pairs touching with a side awake, this step and the last; and those resting
  // (both sides asleep). A resting pair stays put, unread and raising nothing, until
  // its manifold wakes or goes: a large scene at rest costs a look at each manifold.
  Pairs current_, previous_;
  Pairs resting_;
  std::unordered_map<const btPersistentManifold*, std::vector<Key>> restingManifolds_;
  std::vector<Key> woken_;  // resting pairs to settle at the next delivery
  std::vector<uint64_t> forgotten_;  // colliders whose pairs go before the next step is read
  struct Event;
  std::vector<Event> spareEvents_;
  std::vector<ContactPoint> sparePoints_;
};

}  // namespace engine
