#pragma once
// Which pairs of objects Bullet examines, and the per-contact hooks.
#include <btBulletDynamicsCommon.h>

namespace engine {

class PhysicsWorld;
class ContactTracker;

// Pairs pass when one side moves, they are not two parts of one body, a contact has
// a simulated body on one side (a trigger: any moving side), and the layer matrix and
// ignore pairs allow them. A body's compound children are judged one by one.
class FilteringDispatcher : public btCollisionDispatcher {
 public:
  FilteringDispatcher(btCollisionConfiguration* config, const PhysicsWorld& world)
      : btCollisionDispatcher(config), world_(world) {}
  bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override;
  // Tells the tracker of every manifold Bullet drops; null while none listens.
  void SetTracker(ContactTracker* tracker) { tracker_ = tracker; }
  void releaseManifold(btPersistentManifold* manifold) override;

 private:
  const PhysicsWorld& world_;
  ContactTracker* tracker_ = nullptr;
};

// Two static objects never become a broadphase pair, nor does a body without shapes.
class StaticPairFilter : public btOverlapFilterCallback {
 public:
  bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override;
};

// Bullet's process-wide hooks: each new contact point records which compound child
// it touches and takes the average friction and bounciness of its two colliders;
// compound children are filtered by layer and ignore pair.
void InstallContactHooks();

}  // namespace engine
