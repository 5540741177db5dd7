#include "platform/physics/contacttracker.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <array>

#include "platform/core/gameobject.h"
#include "platform/physics/bulletmath.h"
#include "platform/physics/charactercontroller.h"
#include "platform/physics/collider.h"
#include "platform/physics/physicsobject.h"
#include "platform/physics/rigidbody.h"

namespace engine {
namespace {

// Points closer than this count as touching; Bullet keeps points a little apart
// for a while so resting contacts do not flicker.
constexpr btScalar kTouchSlop = 0.005;

Vector3 VelocityOf(const Collider& c) {
  if (Rigidbody* b = c.AttachedRigidbody()) return b->PreStepVelocity();
  if (c.IsController()) return static_cast<const CharacterController&>(c).Velocity();
  return Vector3(0.0f);
}

// The objects whose components hear a collider's callbacks: its own, and its body's
// when that differs.
std::array<GameObject*, 2> ReceiversOf(Collider& c) {
  std::array<GameObject*, 2> objects = {&c.GetGameObject(), nullptr};
  if (Rigidbody* body = c.AttachedRigidbody(); body && &body->GetGameObject() != objects[0])
    objects[1] = &body->GetGameObject();
  return objects;
}

bool Hears(const Component& comp, Hook hook) {
  return (comp.Hooks() & hook) && comp.IsAlive() && !comp.IsDestroying();
}

// Whether a live component of those objects overrides one of the hook's callbacks;
// the others' callbacks do nothing, so a pair no side hears costs no callback.
bool Listens(Collider& c, Hook hook) {
  for (GameObject* o : ReceiversOf(c)) {
    if (!o || !o->ActiveInHierarchy()) continue;
    for (const auto& comp : o->Components())
      if (Hears(*comp, hook)) return true;
  }
  return false;
}

// Every live component of those objects that overrides one of the hook's callbacks.
template <class F>
void ForReceivers(Collider& c, Hook hook, F&& call) {
  const std::array<GameObject*, 2> objects = ReceiversOf(c);
  Handle<GameObject> handles[2] = {objects[0], objects[1]};
  for (auto& h : handles) {
    // Index loop: a callback may add components.
    for (size_t i = 0; h && h->ActiveInHierarchy() && i < h->Components().size(); ++i) {
      Component* comp = h->Components()[i].get();
      if (Hears(*comp, hook)) call(*comp);
    }
  }
}

void SendTrigger(Collider& self, Collider& other, ContactTracker::Phase phase) {
  Handle<Collider> keep(&other);
  ForReceivers(self, kHookTrigger, [&](Component& comp) {
    if (!keep) return;
    switch (phase) {
      case ContactTracker::Phase::Enter:
        comp.OnTriggerEnter(other);
        break;
      case ContactTracker::Phase::Stay:
        comp.OnTriggerStay(other);
        break;
      case ContactTracker::Phase::Exit:
        comp.OnTriggerExit(other);
        break;
    }
  });
}

void SendCollision(Collider& self, const Collision& collision, ContactTracker::Phase phase) {
  ForReceivers(self, kHookCollision, [&](Component& comp) {
    switch (phase) {
      case ContactTracker::Phase::Enter:
        comp.OnCollisionEnter(collision);
        break;
      case ContactTracker::Phase::Stay:
        comp.OnCollisionStay(collision);
        break;
      case ContactTracker::Phase::Exit:
        comp.OnCollisionExit(collision);
        break;
    }
  });
}

Collision ViewOf(Collider& other, std::vector<ContactPoint> points, const Vector3& relativeVelocity) {
  Collision c;
  c.contacts = std::move(points);
  c.relativeVelocity = relativeVelocity;
  c.collider = &other;
  c.rigidbody = other.AttachedRigidbody();
  return c;
}

}  // namespace

struct ContactTracker::Event {
  Key key;
  Phase phase;
  bool trigger;
  Handle<Collider> a, b;
  uint32_t firstPoint, pointCount;  // in the delivery's list of points
  Vector3 relativeVelocity;
};

ContactTracker::ContactTracker() = default;
ContactTracker::~ContactTracker() = default;

void ContactTracker::Collect(btDispatcher& dispatcher) {
  DropForgotten();
  previous_.swap(current_);
  current_.clear();
  // A scene's first steps wake everything at once; a list kept at that size would
  // spread each step's few hundred lookups, and its clearing, over its whole table.
  if (const size_t want = 2 * previous_.size() + 64; current_.bucket_count() > 4 * want) current_.rehash(want);
  int manifolds = dispatcher.getNumManifolds();
  for (int i = 0; i < manifolds; ++i) {
    const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
    const btCollisionObject& oa = *m->getBody0();
    const btCollisionObject& ob = *m->getBody1();
    // Neither side awake: Bullet did not look at the pair this step, and it gets no
    // Stay until one side moves again; it still touches, so no Exit either.
    bool resting = !oa.isActive() && !ob.isActive();
    if (!resting)
      Wake(m);
    else if (restingManifolds_.contains(m))
      continue;  // filed already: nothing to read until it wakes or goes
    int count = m->getNumContacts();
    if (count == 0) continue;
    bool trigger = !oa.hasContactResponse() || !ob.hasContactResponse();
    // Two objects of one collider each make one pair, whatever the points.
    const bool single = !oa.getCollisionShape()->isCompound() && !ob.getCollisionShape()->isCompound();
    for (int j = 0; j < count; ++j) {
      const btManifoldPoint& pt = m->getContactPoint(j);
      if (pt.getDistance() > kTouchSlop) continue;
      Collider* ca = ColliderOf(oa, pt.m_index0);
      Collider* cb = ColliderOf(ob, pt.m_index1);
      if (!ca || !cb || ca == cb) continue;
      bool swapped = ca->ColliderId() > cb->ColliderId();
      Key key = swapped ? Key{cb->ColliderId(), ca->ColliderId()} : Key{ca->ColliderId(), cb->ColliderId()};
      if (resting && Carry(key, m)) {
        if (single) break;
        continue;
      }
      auto it = current_.find(key);
      if (it == current_.end()) {
        // A pair that touched before moves its entry over, memory and all.
        auto node = previous_.extract(key);
        if (node.empty()) node = resting_.extract(key);
        const bool touched = !node.empty();
        it = touched ? current_.insert(std::move(node)).position : current_.try_emplace(key).first;
        Pair& p = it->second;
        p.a = swapped ? cb : ca;
        p.b = swapped ? ca : cb;
        p.trigger = trigger;
        p.resting = resting;
        p.touched = touched;
        p.points.clear();
        p.relativeVelocity = VelocityOf(*p.b) - VelocityOf(*p.a);
      }
      Pair& p = it->second;
      if (trigger) continue;
      // Bullet's normal points from body 1 to body 0.
      ContactPoint cp;
      cp.point = bt::ToVec((pt.m_positionWorldOnA + pt.m_positionWorldOnB) * 0.5);
      Vector3 n = bt::ToVec(pt.m_normalWorldOnB);
      cp.normal = swapped ? -n : n;
      cp.separation = static_cast<float>(pt.getDistance());
      p.points.push_back(cp);
    }
  }
}

bool ContactTracker::Carry(const Key& key, const btPersistentManifold* m) {
  if (!resting_.contains(key)) {
    if (current_.contains(key)) return false;
    auto node = previous_.extract(key);
    if (node.empty()) return false;
    node.mapped().resting = true;
    resting_.insert(std::move(node));
  }
  restingManifolds_[m].push_back(key);
  return true;
}

void ContactTracker::Wake(const btPersistentManifold* m) {
  auto it = restingManifolds_.find(m);
  if (it == restingManifolds_.end()) return;
  woken_.insert(woken_.end(), it->second.begin(), it->second.end());
  restingManifolds_.erase(it);
}

void ContactTracker::ManifoldGone(const btPersistentManifold* m) { Wake(m); }

void ContactTracker::Deliver() {
  // Everything is decided before any callback runs: callbacks may destroy or disable
  // colliders, which edits the pair lists. The lists reuse last step's memory (a
  // callback that steps the world again gets fresh ones), and the pairs keep theirs.
  std::vector<Event> events;
  events.swap(spareEvents_);
  events.clear();
  std::vector<ContactPoint> points;
  points.swap(sparePoints_);
  points.clear();
  const auto add = [&](const Key& key, Phase phase, const Pair& p) {
    const auto first = static_cast<uint32_t>(points.size());
    if (phase != Phase::Exit) points.insert(points.end(), p.points.begin(), p.points.end());
    events.push_back({key, phase, p.trigger, p.a, p.b, first, static_cast<uint32_t>(points.size()) - first,
                      p.relativeVelocity});
  };
  for (const auto& [key, p] : current_) {
    if (!p.touched)
      add(key, Phase::Enter, p);
    else if (!p.resting)
      add(key, Phase::Stay, p);
  }
  // What was touching and is neither touching nor resting now has left: the last
  // step's entries read again or carried moved out of its list, and one whose
  // manifold woke or went is still resting only if it was read again.
  for (const auto& [key, p] : previous_) add(key, Phase::Exit, p);
  for (const Key& key : woken_) {
    if (current_.contains(key)) continue;
    auto node = resting_.extract(key);
    if (node.empty()) continue;
    add(key, Phase::Exit, node.mapped());
  }
  woken_.clear();
  // Callbacks run in pair order, whatever the hashing.
  std::sort(events.begin(), events.end(), [](const Event& x, const Event& y) { return x.key < y.key; });
  for (Event& e : events) {
    Collider* a = e.a.Get();
    Collider* b = e.b.Get();
    if (!a || !b) continue;
    if (e.trigger) {
      if (!Listens(*a, kHookTrigger) && !Listens(*b, kHookTrigger)) continue;
      SendTrigger(*a, *b, e.phase);
      if ((a = e.a.Get()) && (b = e.b.Get())) SendTrigger(*b, *a, e.phase);
      continue;
    }
    // Neither side hears it: no callback runs, so none can start hearing it either.
    if (!Listens(*a, kHookCollision) && !Listens(*b, kHookCollision)) continue;
    const auto from = points.begin() + e.firstPoint;
    std::vector<ContactPoint> mine(from, from + e.pointCount);
    std::vector<ContactPoint> flipped = mine;
    for (ContactPoint& cp : flipped) cp.normal = -cp.normal;
    Collision forA = ViewOf(*b, std::move(mine), e.relativeVelocity);
    Collision forB = ViewOf(*a, std::move(flipped), -e.relativeVelocity);
    SendCollision(*a, forA, e.phase);
    if ((b = e.b.Get())) SendCollision(*b, forB, e.phase);
  }
  events.clear();
  spareEvents_.swap(events);
  points.clear();
  sparePoints_.swap(points);
}

void ContactTracker::Forget(const Collider& c) {
  // The pairs go before the next step is read: a ragdoll's parts leave by the dozen in
  // one frame, and each walk over every pair would cost the whole scene's pairs.
  forgotten_.push_back(c.ColliderId());
  // Its resting pairs were woken when its objects left Bullet's world, with their
  // manifolds; those woken later are not its own.
  for (const Key& key : woken_)
    if (key.first == c.ColliderId() || key.second == c.ColliderId()) resting_.erase(key);
}

void ContactTracker::DropForgotten() {
  if (forgotten_.empty()) return;
  std::sort(forgotten_.begin(), forgotten_.end());
  const auto involves = [this](const Key& key) {
    return std::binary_search(forgotten_.begin(), forgotten_.end(), key.first) ||
           std::binary_search(forgotten_.begin(), forgotten_.end(), key.second);
  };
  for (Pairs* map : {&current_, &previous_})
    std::erase_if(*map, [&](const auto& entry) { return involves(entry.first); });
  forgotten_.clear();
}

}  // namespace engine
