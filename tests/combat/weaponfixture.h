#pragma once
// A combat scene for the weapons: flat ground, the HUD, a pool manager whose pools hold
// the player's grenades and rockets and their blasts, soldier-like targets built from the
// soldiers' own hit boxes and health, and a first-person player with its hitscan camera,
// grenade thrower and last-kill bullet. A soldier's death runs through the game's own
// soldier hooks, as in the combat scene.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "combat/checkexplosion.h"
#include "combat/disableit.h"
#include "combat/finalbullet.h"
#include "combat/grenade.h"
#include "combat/poolmanager.h"
#include "combat/projectiledestoy.h"
#include "combat/soldierhooks.h"
#include "combat/raycastfire.h"
#include "combat/throwgrenade.h"
#include "platform/audio/audioclips.h"
#include "platform/physics/boxcollider.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/spherecollider.h"
#include "platform/render/camera.h"
#include "platform/soldiers/healthscript.h"
#include "platform/soldiers/hitbox.h"
#include "platform/soldiers/soldierworld.h"
#include "tests/combat/hudfixture.h"

namespace combattest {

// A soldier as the guns see it: a root with its health, a chest and a neck hit box on
// kinematic bodies, and a head collider above them.
struct Target {
  engine::GameObject* root = nullptr;
  soldiers::HealthScript* health = nullptr;
  soldiers::HitBox* chest = nullptr;
  soldiers::HitBox* neck = nullptr;
  engine::GameObject* head = nullptr;
};

// Answers the messages the hitscan sends to paratroopers and to other players' copies.
class HealthProbe : public engine::Behaviour {
 public:
  std::vector<int> damages;
  int headshotMessages = 0;
  static void RegisterMethods(engine::MethodTable& t) {
    t.Add("CheckHealth", &HealthProbe::CheckHealth);
    t.Add("CheckHeadShot", &HealthProbe::CheckHeadShot);
  }
  void CheckHealth(int damage) { damages.push_back(damage); }
  void CheckHeadShot() { ++headshotMessages; }
};

class WeaponFixture : public HudFixture {
 public:
  static constexpr float kEye = 1.6f;  // the camera above the player's feet
  static constexpr float kChestHeight = 1.0f;
  static constexpr float kNeckHeight = 1.55f;
  static constexpr float kHeadHeight = 1.85f;

 protected:
  WeaponFixture() {
    // The test's soldiers carry no soldier setup, which would hand the game its hooks.
    soldiers::SoldierWorld::Of().SetGame(std::make_shared<Soldierhooks>());
    Finalbullet::Finalcharacterpos = engine::Vec3::Zero();
    RegisterTemplates();
  }

  static void RegisterTemplates() {
    using namespace engine;
    Templates::Register("Testgrenade", [](GameObject& root) {
      root.AddComponent<Rigidbody>();
      root.AddComponent<SphereCollider>()->SetRadius(0.1f);
      root.AddComponent<Grenade>();
    });
    Templates::Register("Testgrenadeblast", [](GameObject& root) {
      root.AddComponent<Checkexplosion>();
      root.AddComponent<Disableit>()->Timedelay = 1.0f;
    });
    Templates::Register("Testrocket", [](GameObject& root) {
      auto* body = root.AddComponent<Rigidbody>();
      body->SetUseGravity(false);
      root.AddComponent<SphereCollider>()->SetRadius(0.1f);
      root.AddComponent<ProjectileDestoy>();
    });
    Templates::Register("Testrocketblast", [](GameObject& root) { root.AddComponent<Disableit>()->Timedelay = 1.0f; });
    Templates::Register("Testimpact", [](GameObject& root) { root.AddComponent<Disableit>()->Timedelay = 1.0f; });
    Templates::Register("Testhole", [](GameObject&) {});  // stays until switched off
    Templates::Register("Testblood", [](GameObject& root) { Destroy(&root, 0.5f); });
  }

  // The combat scene on level 1 with the test's own objects.
  void StartCombat(const std::function<void()>& build = {}, int level = 1) {
    player_ = nullptr;  // a scene loaded again replaces them all
    hitscan_ = nullptr;
    thrower_ = nullptr;
    finalbullet_ = nullptr;
    mainCamera_ = handCamera_ = nullptr;
    StartHud(level, [this, build](UIcontrol&) {
      using namespace engine;
      GameObject* ground = GameObject::Create("Ground");
      ground->GetTransform().SetPosition({0, -1, 0});
      ground->AddComponent<BoxCollider>()->SetSize({600, 2, 600});
      GameObject* pools = GameObject::Create("Poolmanager");
      pools_ = pools->AddComponent<Poolmanager>();
      pools_->Allbulletobjects.resize(Poolindex::Count);
      pools_->Allbulletobjects[Poolindex::Bullethit].Objecttoinstantiate = {"Testimpact"};
      pools_->Allbulletobjects[Poolindex::Grenadeexplosion].Objecttoinstantiate = {"Testgrenadeblast"};
      pools_->Allbulletobjects[Poolindex::Playergrenade].Objecttoinstantiate = {"Testgrenade"};
      pools_->Allbulletobjects[Poolindex::Playerrocket].Objecttoinstantiate = {"Testrocket"};
      pools_->Allbulletobjects[Poolindex::Rocketexplosion].Objecttoinstantiate = {"Testrocketblast"};
      if (build) build();
    }, false);
    // The player waits switched off until it lands.
    if (player_) player_->GetGameObject().SetActive(true);
  }

  Target MakeTarget(const std::string& name, const engine::Vector3& at, float health = 100.0f) {
    using namespace engine;
    Engine::Current().BeginBuild();
    Target t;
    t.root = GameObject::Create(name);
    t.root->GetTransform().SetPosition(at);
    t.health = t.root->AddComponent<soldiers::HealthScript>();
    t.health->health = health;
    t.chest = Part(*t.root, "Chest", {0, kChestHeight, 0}, {0.6f, 0.8f, 0.4f}, 1.0f);
    t.neck = Part(*t.root, "NeckHead", {0, kNeckHeight, 0}, {0.3f, 0.3f, 0.3f}, 2.0f);
    t.head = GameObject::Create("Head", &t.root->GetTransform());
    t.head->SetTag("Head");
    t.head->GetTransform().SetLocalPosition({0, kHeadHeight, 0});
    t.head->AddComponent<SphereCollider>()->SetRadius(0.15f);
    Engine::Current().EndBuild();
    return t;
  }

  static engine::GameObject* Wall(const engine::Vector3& centre, const engine::Vector3& size) {
    engine::GameObject* wall = engine::GameObject::Create("Wall");
    wall->GetTransform().SetPosition(centre);
    wall->AddComponent<engine::BoxCollider>()->SetSize(size);
    return wall;
  }

  // A bare hitscan camera at `at` looking along `forward`.
  raycastfire* Barrel(const engine::Vector3& at, const engine::Vector3& forward, int damage = 10) {
    engine::GameObject* o = engine::GameObject::Create("Barrel");
    o->GetTransform().SetPositionAndRotation(at, engine::Quat::LookRotation(forward));
    auto* hitscan = o->AddComponent<raycastfire>();
    hitscan->Damagevalue = damage;
    hitscan->impactnormal = {"Testhole"};
    hitscan->impactnormalparticle = {"Testimpact"};
    hitscan->BloodPart2 = {"Testblood"};
    return hitscan;
  }

  // The first-person player on the ground at the origin, facing +z, switched on (as the
  // landing does) once the scene has loaded: its camera with the hitscan, the grenade thrower and the last-kill
  // bullet with its follow camera.
  playercontroller* MakePlayer(int damage = 10) {
    using namespace engine;
    Engine::Current().BeginBuild();
    GameObject* o = GameObject::Create("Player");
    o->SetTag("Player");
    player_ = o->AddComponent<playercontroller>();
    player_->WeaponDamagevalues.assign(16, damage);
    GameObject* holder = GameObject::Create("Cameraholder", &o->GetTransform());
    holder->GetTransform().SetLocalPosition({0, kEye, 0});
    auto* camAnim = holder->AddComponent<Animator>();
    auto camController = std::make_shared<AnimatorController>();
    for (const char* t : {"Shake", "Crouchmode", "Normalmode"}) camController->AddTrigger(t);
    camController->AddState("Normal", 1.0f, 1.0f, true);
    camAnim->SetController(camController);
    player_->Playercamanim = camAnim;
    GameObject* cam = GameObject::Create("Maincamera", &holder->GetTransform());
    mainCamera_ = cam->AddComponent<Camera>();
    mainCamera_->SetFieldOfView(65.0f);
    hitscan_ = cam->AddComponent<raycastfire>();
    hitscan_->impactnormal = {"Testhole"};
    hitscan_->impactnormalparticle = {"Testimpact"};
    hitscan_->BloodPart2 = {"Testblood"};
    GameObject* hands = GameObject::Create("Handcamera", &cam->GetTransform());
    handCamera_ = hands->AddComponent<Camera>();
    handCamera_->SetFieldOfView(32.0f);
    auto* handsAnim = hands->AddComponent<Animator>();
    auto handsController = std::make_shared<AnimatorController>();
    handsController->AddFloat("Speed");
    handsController->AddBool("Shoot");
    handsController->AddBool("Kickback");
    handsController->AddState("Idle", 1.0f, 1.0f, true);
    handsAnim->SetController(handsController);
    player_->Cameranim = handsAnim;
    player_->mycamera = cam;

    GameObject* thrower = GameObject::Create("Grenadethrower", &cam->GetTransform());
    thrower->GetTransform().SetLocalPosition({0, 0, 0.6f});
    thrower_ = thrower->AddComponent<ThrowGrenade>();
    thrower->SetActive(false);
    player_->Grenadescriptref = thrower;

    GameObject* bullet = GameObject::Create("Finalbullet", &cam->GetTransform());
    bullet->GetTransform().SetLocalPosition({0, 0, 0.3f});
    auto* body = bullet->AddComponent<Rigidbody>();
    body->SetIsKinematic(true);
    body->SetUseGravity(false);
    bullet->AddComponent<SphereCollider>()->SetRadius(0.05f);
    bullet->GetComponent<SphereCollider>()->SetIsTrigger(true);
    finalbullet_ = bullet->AddComponent<Finalbullet>();
    finalbullet_->Bulletobj = body;
    finalbullet_->Bullettransform = GameObject::Create("Bulletmodel", &bullet->GetTransform());
    GameObject* follow = GameObject::Create("Followcamera", &bullet->GetTransform());
    follow->GetTransform().SetLocalPosition({0.3f, 0.1f, -0.6f});
    finalbullet_->Followcamera = follow->AddComponent<Camera>();
    finalbullet_->Maincamera = mainCamera_;
    finalbullet_->Weaponcamera = handCamera_;
    finalbullet_->Source = bullet->AddComponent<AudioSource>();
    finalbullet_->Source->SetPlayOnAwake(false);
    finalbullet_->Clips = {AudioClips::Register("Bulletlaunch", 0.5f), AudioClips::Register("Bullethit", 0.5f)};
    bullet->SetActive(false);
    player_->Finalset = bullet;
    Engine::Current().EndBuild();
    return player_;
  }

  bool LevelCompleted() const { return hud_ && hud_->IsResultShown() && Shown(hud_->Levelcompletstarset); }

  Poolmanager* pools_ = nullptr;
  playercontroller* player_ = nullptr;
  raycastfire* hitscan_ = nullptr;
  ThrowGrenade* thrower_ = nullptr;
  Finalbullet* finalbullet_ = nullptr;
  engine::Camera* mainCamera_ = nullptr;
  engine::Camera* handCamera_ = nullptr;

 private:
  static soldiers::HitBox* Part(engine::GameObject& root, const char* name, const engine::Vector3& at,
                                const engine::Vector3& size, float multiplier) {
    using namespace engine;
    GameObject* o = GameObject::Create(name, &root.GetTransform());
    o->SetTag("HitBox");
    o->GetTransform().SetLocalPosition(at);
    o->AddComponent<BoxCollider>()->SetSize(size);
    o->AddComponent<Rigidbody>()->SetIsKinematic(true);
    auto* box = o->AddComponent<soldiers::HitBox>();
    box->damageMultiplier = multiplier;
    box->IsAITeam = true;
    return box;
  }
};

}  // namespace combattest
