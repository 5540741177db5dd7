/*
 * Builds a repeatable scene in which soldier behaviour can be stepped frame by frame. SoldierField
 * owns the engine and installs a FieldGame in SoldierWorld; tests then add walls, players and
 * soldiers, advance time with the Step helpers, and read results from the components or from the
 * game's records. The random seed is fixed and the chance-driven behaviours are turned off by
 * default, so a test enables just the ones it wants.
 */
#pragma once
// A small field for soldiers: a 120 m floor with the navigation mesh built on it, walls
// put up by the test, a game with plain pools that records what the soldiers do to the
// players, and soldiers made of the package's parts with hit boxes on their bodies.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/core/core.h"
#include "platform/navigation/navigationworld.h"
#include "platform/navigation/navmeshagent.h"
#include "platform/physics/boxcollider.h"
#include "platform/physics/capsulecollider.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/spherecollider.h"
#include "platform/animation/animatorcontroller.h"
#include "platform/audio/audioclips.h"
#include "platform/soldiers/animationscript.h"
#include "platform/soldiers/soundscript.h"
#include "platform/soldiers/basescript.h"
#include "platform/soldiers/bulletscript.h"
#include "platform/soldiers/coverfinder.h"
#include "platform/soldiers/covernode.h"
#include "platform/soldiers/grenadetoss.h"
#include "platform/soldiers/gunscript.h"
#include "platform/soldiers/healthscript.h"
#include "platform/soldiers/hitbox.h"
#include "platform/soldiers/navigationinterface.h"
#include "platform/soldiers/rotatetoaimgunscript.h"
#include "platform/soldiers/soldierworld.h"
#include "platform/soldiers/targetscript.h"

namespace soldiertest {

using namespace engine;
using namespace soldiers;

// Flashes and misses share index 12, so ActiveInPool counts them together. The fixture registers
// no template for grenades or explosions, and GetPoolobject returns null for those until a test
// adds one to `templates`.
inline constexpr int kBulletPool = 0;
inline constexpr int kFlashPool = 12;
inline constexpr int kHitPool = 13;
inline constexpr int kMissPool = 12;
inline constexpr int kGrenadePool = 9;
inline constexpr int kExplosionPool = 15;

// Pools of up to ten objects per index, each made from the template registered for it.
class FieldGame : public SoldierGame {
 public:
  std::map<int, std::string> templates;
  std::map<int, std::vector<Handle<GameObject>>> pools;
  bool landed = true;
  struct PlayerHit {
    std::string object;
    float damage;
    bool falling;
  };
  std::vector<PlayerHit> playerHits;
  int shotKills = 0;
  int lastKillAt = -1;  // the shot kill that ends the level (counted from 1); -1 none
  std::vector<std::string> deaths;

  bool HasPools() const override { return true; }
  bool PlayerHasLanded() const override { return landed; }
  // Creates a new object on each call until the pool holds ten, even if earlier ones are inactive.
  // After that it reactivates the first inactive one. A destroyed object keeps its slot as an
  // empty handle and is skipped. Returns null for an index without a template and when all ten
  // slots are active or empty.
  GameObject* GetPoolobject(int index) override {
    auto t = templates.find(index);
    if (t == templates.end()) return nullptr;
    auto& pool = pools[index];
    if (pool.size() < 10) {
      GameObject* o = Templates::Instantiate(t->second);
      pool.emplace_back(o);
      return o;
    }
    for (auto& h : pool)
      if (GameObject* o = h.Get(); o && !o->ActiveSelf()) {
        o->SetActive(true);
        return o;
      }
    return nullptr;
  }
  // Recognises the player by object name, so a target made with another name, such as "Far", is
  // not recorded and the result is false.
  bool DamageGroundPlayer(GameObject& hit, float damage, const GameObject*) override {
    if (hit.Name() != "Player") return false;
    playerHits.push_back({hit.Name(), damage, false});
    return true;
  }
  bool DamageFallingPlayer(GameObject& hit, float damage, const GameObject*) override {
    if (hit.Name() != "Skydiver") return false;
    playerHits.push_back({hit.Name(), damage, true});
    return true;
  }
  // True for exactly one kill. With `lastKillAt` at 2, the first call gives 1 and false, the
  // second 2 and true, the third 3 and false.
  bool CountShotKill(HealthScript&) override { return ++shotKills == lastKillAt; }
  void OnDeathCounted(HealthScript& soldier, bool) override { deaths.push_back(soldier.GetGameObject().Name()); }
};

// Plain pointers into one soldier's objects. The engine owns them, so after a death that may
// destroy the soldier, hold a Handle to the root instead.
struct Soldier {
  GameObject* root = nullptr;
  TargetScript* targets = nullptr;
  BaseScript* base = nullptr;
  GunScript* gun = nullptr;
  HealthScript* health = nullptr;
  NavigationInterface* navigation = nullptr;
  RotateToAimGunScript* aim = nullptr;
  HitBox* chest = nullptr;
  HitBox* neck = nullptr;
  GameObject* body = nullptr;
};

class SoldierField : public ::testing::Test {
 protected:
  // 50 frames to the second.
  static constexpr float kDt = 0.02f;

  // Members are built before this body runs, so the engine already exists when objects and
  // templates are made here.
  SoldierField() {
    // Setting SOLDIER_LOG to anything, even an empty value, lets the log through.
    Debug::SetQuiet(getenv("SOLDIER_LOG") == nullptr);
    Random::InitState(7);
    game_ = std::make_shared<FieldGame>();
    SoldierWorld::Of().SetGame(game_);
    Templates::Register("Testbullet", [](GameObject& root) {
      root.AddComponent<BulletScript>()->speed = 200.0f;
    });
    Templates::Register("Testeffect", [](GameObject&) {});
    game_->templates = {{kBulletPool, "Testbullet"}, {kFlashPool, "Testeffect"}, {kHitPool, "Testeffect"}};
    GameObject* floor = GameObject::Create("Floor");
    // The box is 2 m high and centred at -1, which puts its top at y = 0. It reaches 60 m from the
    // origin along x and z.
    floor->GetTransform().SetPosition({0, -1, 0});
    floor->AddComponent<BoxCollider>()->SetSize({120, 2, 120});
  }

  // A failed ASSERT leaves this helper but not the test that called it.
  void BuildNavMesh() { ASSERT_TRUE(engine_.Service<NavigationWorld>().Build()); }

  // `centre` is the middle of the box, so a 3 m wall standing on the floor needs y = 1.5.
  GameObject* Wall(const Vector3& centre, const Vector3& size, const char* name = "Wall") {
    GameObject* wall = GameObject::Create(name);
    wall->GetTransform().SetPosition(centre);
    wall->AddComponent<BoxCollider>()->SetSize(size);
    return wall;
  }

  // A target that is not a soldier: a player standing at `at`.
  TargetScript* Player(const Vector3& at, int team = 1, const char* name = "Player") {
    GameObject* o = GameObject::Create(name);
    o->SetTag("Player");
    o->GetTransform().SetPosition(at);
    auto* box = o->AddComponent<CapsuleCollider>();
    // `at` is where the feet are, so the collider is raised a metre above it.
    box->SetCenter({0, 1, 0});
    auto* t = o->AddComponent<TargetScript>();
    t->myTeamID = team;
    t->alliedTeamsIDs = {team};
    return t;
  }

  HitBox* Part(GameObject& parent, const char* name, const Vector3& at, float multiplier) {
    GameObject* o = GameObject::Create(name, &parent.GetTransform());
    o->SetTag("HitBox");
    o->GetTransform().SetLocalPosition(at);
    o->AddComponent<BoxCollider>()->SetSize({0.5f, 0.5f, 0.5f});
    // Kinematic, so the part follows its parent and is not pulled off by gravity or impacts.
    o->AddComponent<Rigidbody>()->SetIsKinematic(true);
    auto* box = o->AddComponent<HitBox>();
    box->damageMultiplier = multiplier;
    box->IsAITeam = true;
    return box;
  }

  // `configure` runs after the defaults and before EndBuild, so it can override any setting made
  // here and add components while the soldier is still being built.
  Soldier MakeSoldier(const char* name, const Vector3& at, int team, std::vector<int> enemies,
                      const std::function<void(Soldier&)>& configure = {}) {
    Engine::Current().BeginBuild();
    Soldier s;
    s.root = GameObject::Create(name);
    s.root->GetTransform().SetPosition(at);
    s.root->AddComponent<NavMeshAgent>();
    s.navigation = s.root->AddComponent<NavigationInterface>();
    s.targets = s.root->AddComponent<TargetScript>();
    s.targets->myTeamID = team;
    s.targets->alliedTeamsIDs = {team};
    s.targets->enemyTeamsIDs = std::move(enemies);
    s.health = s.root->AddComponent<HealthScript>();
    s.base = s.root->AddComponent<BaseScript>();
    s.base->idleBehaviour = IdleBehaviour::Stand;
    s.base->coverChance = 0.0f;
    s.base->dodgeChance = 0.0f;
    s.aim = s.root->AddComponent<RotateToAimGunScript>();
    s.gun = s.root->AddComponent<GunScript>();
    s.gun->Bullettypevalue = kBulletPool;
    s.gun->IsAITeam = true;
    s.gun->grenadeChance = 0.0f;
    s.body = GameObject::Create("Body", &s.root->GetTransform());
    s.base->bodyObject = s.body;
    // The half-metre cubes meet without overlapping: the chest spans 0.95 to 1.45 m and the head
    // 1.45 to 1.95 m, where damage counts double.
    s.chest = Part(*s.body, "Chest", {0, 1.2f, 0}, 1.0f);
    s.neck = Part(*s.body, "NeckHead", {0, 1.7f, 0}, 2.0f);
    if (configure) configure(s);
    Engine::Current().EndBuild();
    return s;
  }

  void Step(int frames = 1) { engine_.StepFrames(frames, kDt); }
  // Rounds to the nearest frame, since 0.02 is not exact in binary and plain truncation could lose
  // one: 15.1 s is 755 frames.
  void StepSeconds(float seconds) { Step(static_cast<int>(seconds / kDt + 0.5f)); }
  // Checks before every frame, so it takes no step if the condition already holds, and once more
  // after the last frame.
  bool StepUntil(const std::function<bool()>& done, float maxSeconds) {
    for (int i = 0; i < static_cast<int>(maxSeconds / kDt) && !done(); ++i) Step();
    return done();
  }
  int ActiveInPool(int index) {
    int n = 0;
    for (auto& h : game_->pools[index])
      if (h && h->ActiveSelf()) ++n;
    return n;
  }

  // Declared first and so destroyed last, which keeps the capture alive while the engine shuts
  // down.
  LogCapture log_;
  Engine engine_;
  std::shared_ptr<FieldGame> game_;
};

}  // namespace soldiertest
