// Physics costs: ray casts against a static scene, and a frame with many bodies, the
// latter beside the same pile built straight on Bullet in the same run.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <memory>
#include <vector>

#include "platform/core/core.h"
#include "platform/physics/boxcollider.h"
#include "platform/physics/physics.h"
#include "platform/physics/planecollider.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/spherecollider.h"

namespace {

using namespace engine;

// 1,000 static boxes on a 40 x 25 grid, 2 m apart.
void BuildCity() {
  for (int i = 0; i < 1000; ++i) {
    GameObject* o = GameObject::Create("Box");
    o->GetTransform().SetPosition({static_cast<float>(i % 40) * 2.0f, 0.5f, static_cast<float>(i / 40) * 2.0f});
    o->AddComponent<BoxCollider>()->SetSize({1.0f, 1.0f + static_cast<float>(i % 3), 1.0f});
  }
}

void BM_RaycastsAgainstStaticBoxes(benchmark::State& state) {
  Debug::SetQuiet(true);
  Engine engine;
  BuildCity();
  engine.Step(0.02f);
  Random::InitState(7);
  std::vector<std::pair<Vector3, Vector3>> rays;
  for (int i = 0; i < 1024; ++i) {
    Vector3 from(Random::Range(-5.0f, 85.0f), Random::Range(0.2f, 4.0f), Random::Range(-5.0f, 55.0f));
    Vector3 dir(Random::Range(-1.0f, 1.0f), Random::Range(-0.3f, 0.1f), Random::Range(-1.0f, 1.0f));
    rays.emplace_back(from, dir);
  }
  size_t i = 0;
  int64_t hits = 0;
  RaycastHit hit;
  for (auto _ : state) {
    const auto& r = rays[i++ & 1023];
    hits += Physics::Raycast(r.first, r.second, hit, 50.0f) ? 1 : 0;
    benchmark::DoNotOptimize(hit.distance);
  }
  state.counters["rays/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["hit%"] =
      100.0 * static_cast<double>(hits) / static_cast<double>(std::max<int64_t>(1, state.iterations()));
}
BENCHMARK(BM_RaycastsAgainstStaticBoxes);

constexpr int kPileBodies = 200;
constexpr float kStep = 0.02f;
// Every so many frames the whole pile is thrown up again; it keeps settling and waking.
constexpr int kPushEvery = 300;
constexpr float kPush = 6.0f;

Vector3 PilePlace(int i) {
  return {static_cast<float>(i % 10) * 1.1f, 1.0f + static_cast<float>(i / 10) * 1.1f,
          static_cast<float>(i % 7) * 0.3f};
}

// The pile on the engine: a ground plane, boxes and spheres of the default size.
class EnginePile {
 public:
  EnginePile() {
    GameObject* ground = GameObject::Create("Ground");
    ground->AddComponent<PlaneCollider>()->SetInfinite(true);
    for (int i = 0; i < kPileBodies; ++i) {
      GameObject* o = GameObject::Create("Body");
      o->GetTransform().SetPosition(PilePlace(i));
      if (i % 2)
        o->AddComponent<BoxCollider>();
      else
        o->AddComponent<SphereCollider>();
      o->AddComponent<Rigidbody>();
    }
  }
  // Frames of 0.02 s, each one physics step.
  [[gnu::noinline]] void Frame() {
    if (++frame_ % kPushEvery == 0)
      for (const auto& o : engine_.Objects())
        if (auto* rb = o->GetComponent<Rigidbody>()) rb->AddForce({0, kPush, 0}, ForceMode::VelocityChange);
    engine_.Step(kStep);
  }

 private:
  Engine engine_;
  int frame_ = 0;
};

// The same pile as a plain Bullet program builds it: the broadphase, solver, pools and
// step the physics service uses, one box or sphere shape per body, and the masses,
// damping, friction and sleep thresholds the engine's defaults come to.
class BulletPile {
 public:
  BulletPile() : config_(Pools()), dispatcher_(&config_), world_(&dispatcher_, &broadphase_, &solver_, &config_) {
    world_.setGravity(btVector3(0, -9.81, 0));
    // The engine averages the two frictions (0.6 each); Bullet multiplies them.
    const btScalar friction = std::sqrt(btScalar(0.6));
    Add(plane_, 0.0, btVector3(0, 0, 0), friction);
    // The engine's angular drag of 0.05 per second at this step, as Bullet's damping.
    const btScalar angularDamping = 1.0 - std::pow(1.0 + 0.05 * kStep, -1.0 / kStep);
    for (int i = 0; i < kPileBodies; ++i) {
      const Vector3 p = PilePlace(i);
      btRigidBody& b = Add(i % 2 ? static_cast<btCollisionShape&>(box_) : sphere_, 1.0, btVector3(p.x, p.y, p.z),
                           friction);
      b.setDamping(0.0, angularDamping);
      b.setSleepingThresholds(0.1, 0.1);
      bodies_.push_back(&b);
    }
  }
  ~BulletPile() {
    for (auto& b : all_) world_.removeRigidBody(b.get());
  }
  BulletPile(const BulletPile&) = delete;
  BulletPile& operator=(const BulletPile&) = delete;

  [[gnu::noinline]] void Frame() {
    if (++frame_ % kPushEvery == 0)
      for (btRigidBody* b : bodies_) {
        b->applyCentralImpulse(btVector3(0, kPush, 0));
        b->activate(true);
      }
    world_.stepSimulation(kStep, 0, kStep);
  }

 private:
  static btDefaultCollisionConstructionInfo Pools() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 1024;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 1024;
    return info;
  }
  btRigidBody& Add(btCollisionShape& shape, btScalar mass, const btVector3& at, btScalar friction) {
    btVector3 inertia(0, 0, 0);
    if (mass > 0) shape.calculateLocalInertia(mass, inertia);
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, &shape, inertia);
    info.m_startWorldTransform.setOrigin(at);
    info.m_friction = friction;
    all_.push_back(std::make_unique<btRigidBody>(info));
    world_.addRigidBody(all_.back().get());
    return *all_.back();
  }

  btDefaultCollisionConfiguration config_;
  btCollisionDispatcher dispatcher_;
  btDbvtBroadphase broadphase_;
  btSequentialImpulseConstraintSolver solver_;
  btDiscreteDynamicsWorld world_;
  btStaticPlaneShape plane_{btVector3(0, 1, 0), 0};
  btBoxShape box_{btVector3(0.5, 0.5, 0.5)};
  btSphereShape sphere_{0.5};
  std::vector<std::unique_ptr<btRigidBody>> all_;
  std::vector<btRigidBody*> bodies_;
  int frame_ = 0;
};

double ThreadCpuNs() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) * 1e9 + static_cast<double>(ts.tv_nsec);
}

// The engine's frame over plain Bullet's. Fresh piles run side by side over three pushes,
// a frame of each in turn, every frame timed on this thread's CPU clock, so a busy machine
// slows both alike; each side's best of a few rounds.
double RatioToBullet() {
  constexpr int kFrames = 3 * kPushEvery;
  double engineNs = 1e300, bulletNs = 1e300;
  for (int round = 0; round < 3; ++round) {
    EnginePile engine;
    BulletPile bullet;
    double e = 0.0, b = 0.0;
    for (int f = 0; f < kFrames; ++f) {
      const double t0 = ThreadCpuNs();
      engine.Frame();
      const double t1 = ThreadCpuNs();
      bullet.Frame();
      b += ThreadCpuNs() - t1;
      e += t1 - t0;
    }
    engineNs = std::min(engineNs, e);
    bulletNs = std::min(bulletNs, b);
  }
  return engineNs / bulletNs;
}

void BM_FrameWith200DynamicBodies(benchmark::State& state) {
  Debug::SetQuiet(true);
  {
    EnginePile pile;
    for (auto _ : state) pile.Frame();
  }
  state.counters["frames/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["bodies"] = kPileBodies;
  state.counters["ratio_to_bullet"] = RatioToBullet();
  state.counters["goal_ratio"] = 1.5;
}
BENCHMARK(BM_FrameWith200DynamicBodies)->Unit(benchmark::kMillisecond);

// The reference alone.
void BM_PlainBulletFrameWith200DynamicBodies(benchmark::State& state) {
  BulletPile pile;
  for (auto _ : state) pile.Frame();
  state.counters["frames/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["bodies"] = kPileBodies;
}
BENCHMARK(BM_PlainBulletFrameWith200DynamicBodies)->Unit(benchmark::kMillisecond);

}  // namespace
