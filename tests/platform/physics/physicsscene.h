/*
 * Lets a physics test build its objects, step time and then check transforms or the lines a
 * Recorder gathered on the way. The builders name no engine, because GameObject::Create is static,
 * and they return the object so that a test can add a Rigidbody or change its layer before
 * stepping. Fixtures derived from PhysicsScene can call the builders in their constructors, since
 * the engine already exists by then.
 */
#pragma once
// A tiny scene for physics tests: an engine, builders for the usual shapes, a
// component that records every physics callback, and a way to run for a while.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/core/core.h"
#include "platform/physics/boxcollider.h"
#include "platform/physics/charactercontroller.h"
#include "platform/physics/collision.h"
#include "platform/physics/physics.h"
#include "platform/physics/physicsworld.h"
#include "platform/physics/planecollider.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/spherecollider.h"

namespace engine::test {

// Records callbacks as "Kind:OtherName" lines, and the last collision seen.
class Recorder : public Component {
 public:
  std::vector<std::string> lines;
  Collision lastEnter;
  std::vector<ControllerColliderHit> controllerHits;

  void OnCollisionEnter(const Collision& c) override {
    Add("CollisionEnter", c.collider.Get());
    lastEnter = c;
  }
  void OnCollisionStay(const Collision& c) override { Add("CollisionStay", c.collider.Get()); }
  void OnCollisionExit(const Collision& c) override { Add("CollisionExit", c.collider.Get()); }
  void OnTriggerEnter(Collider& c) override { Add("TriggerEnter", &c); }
  void OnTriggerStay(Collider& c) override { Add("TriggerStay", &c); }
  void OnTriggerExit(Collider& c) override { Add("TriggerExit", &c); }
  void OnControllerColliderHit(const ControllerColliderHit& h) override {
    controllerHits.push_back(h);
    Add("ControllerHit", h.collider.Get());
  }

  int Count(const std::string& line) const {
    int n = 0;
    for (const auto& l : lines) n += l == line;
    return n;
  }
  // Keeps lastEnter, which goes on holding the last collision from before the call until another
  // one begins.
  void Clear() {
    lines.clear();
    controllerHits.clear();
  }

 private:
  void Add(const char* kind, const Collider* other) {
    // A null collider is written as "?", giving a line such as "CollisionExit:?".
    lines.push_back(std::string(kind) + ":" + (other ? other->Name() : std::string("?")));
  }
};

class PhysicsScene : public ::testing::Test {
 protected:
  // Runs once `engine` is built, and the destructor's body runs before it is torn down, so the
  // quiet covers the test but not the engine's own start and end.
  PhysicsScene() { Debug::SetQuiet(true); }
  ~PhysicsScene() override { Debug::SetQuiet(false); }

  GameObject* Ground(float y = 0.0f) {
    GameObject* g = GameObject::Create("Ground");
    g->GetTransform().SetPosition({0, y, 0});
    g->AddComponent<PlaneCollider>()->SetInfinite(true);
    return g;
  }
  GameObject* Box(const std::string& name, const Vector3& pos, const Vector3& size = Vector3(1.0f)) {
    GameObject* o = GameObject::Create(name);
    o->GetTransform().SetPosition(pos);
    o->AddComponent<BoxCollider>()->SetSize(size);
    return o;
  }
  GameObject* Ball(const std::string& name, const Vector3& pos, float radius = 0.5f) {
    GameObject* o = GameObject::Create(name);
    o->GetTransform().SetPosition(pos);
    o->AddComponent<SphereCollider>()->SetRadius(radius);
    return o;
  }
  // Runs whole fixed steps for about `seconds`.
  void Run(float seconds, float dt = 0.02f) {
    // Rounded because 0.02f is not exact: a quotient of 49.99 would lose a step if it were cut to
    // 49.
    int frames = static_cast<int>(std::lround(seconds / dt));
    for (int i = 0; i < frames; ++i) engine.Step(dt);
  }
  PhysicsWorld& World() { return engine.Service<PhysicsWorld>(); }

  Engine engine;
};

}  // namespace engine::test
