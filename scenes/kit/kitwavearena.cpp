#include "scenes/kit/kitwavearena.h"

#include "kit/combat/enemies/enemyrespawner.h"
#include "kit/combat/enemies/meatpiece.h"
#include "kit/combat/enemies/mecanimenemy.h"
#include "kit/combat/maincharacter.h"
#include "kit/combat/maincharactershandler.h"
#include "kit/combat/props/enemykillerelement.h"
#include "kit/fieldkit/wavehandler.h"
#include "kit/foundations/basiccounters.h"
#include "kit/foundations/genericsceneconfiguration.h"
#include "kit/foundations/keyactionmanager.h"
#include "kit/foundations/postprocesshandler.h"
#include "platform/animation/animator.h"
#include "platform/animation/animatorcontroller.h"
#include "platform/audio/audioclips.h"
#include "platform/audio/audiosource.h"
#include "platform/navigation/navigationworld.h"
#include "platform/navigation/navmeshagent.h"
#include "platform/physics/boxcollider.h"
#include "platform/physics/capsulecollider.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/spherecollider.h"
#include "scenes/kit/kitarmory.h"
#include "scenes/kit/kitarmoryprops.h"
#include "scenes/kit/kithero.h"
#include "scenes/kit/kithud.h"

namespace scenes {

using engine::GameObject;
using engine::Vector3;

namespace {

constexpr const char* kEnemyTemplate = "KitArenaEnemy";
constexpr float kArenaSize = 140.0f;
constexpr float kRespawnerReach = 50.0f;  // respawners stand this far out from the centre
constexpr int kGorePieces = 4;
const Vector3 kHeroStart{0.0f, 1.1f, 0.0f};
const Vector3 kAmmunition{0.0f, 0.5f, -8.0f};

std::shared_ptr<const engine::AnimatorController> EnemyController() {
  static const std::shared_ptr<const engine::AnimatorController> controller = [] {
    auto c = std::make_shared<engine::AnimatorController>();
    for (const char* state : {"Idle", "Walk", "Run", "Attack_1"}) c->AddState(state, 1.0f, 1.0f, true);
    for (const char* state : {"Shooted_1", "Shooted_2"}) c->AddState(state, 0.6f);
    return c;
  }();
  return controller;
}

// A walker with a body, a two-bone ragdoll, a melee trigger at arm's length and gore.
void BuildArenaEnemy(GameObject& root) {
  root.AddComponent<engine::NavMeshAgent>()->SetRadius(0.4f);
  auto* capsule = root.AddComponent<engine::CapsuleCollider>();
  capsule->SetHeight(1.8f);
  capsule->SetRadius(0.4f);
  capsule->SetCenter({0.0f, 0.9f, 0.0f});  // the agent holds the root on the ground: the body stands on it
  root.AddComponent<engine::AudioSource>()->SetPlayOnAwake(false);
  auto* enemy = root.AddComponent<QVX::Armory::MecanimEnemy>();
  enemy->hudName = "ZOMBIE";
  enemy->walkingSoundList = {engine::AudioClips::Register("KitZombieGroan", 1.2f)};
  enemy->deadSoundList = {engine::AudioClips::Register("KitZombieDeath", 1.0f)};
  GameObject* body = GameObject::Create("Character", &root.GetTransform());
  body->AddComponent<engine::Animator>()->SetController(EnemyController());
  for (const char* bone : {"Spine", "Head"}) {
    GameObject* b = GameObject::Create(bone, &body->GetTransform());
    b->GetTransform().SetLocalPosition({0.0f, bone[0] == 'H' ? 1.6f : 1.0f, 0.0f});
    // Off until the zombie dies, as the enemy keeps it: fifteen stand in one spot when
    // they spawn, and live bones would shove each other and out of the capsule.
    auto* shape = b->AddComponent<engine::SphereCollider>();
    shape->SetRadius(0.25f);
    shape->SetEnabled(false);
    b->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
  }
  GameObject* killer = GameObject::Create("EnemyKillerElement", &body->GetTransform());
  killer->GetTransform().SetLocalPosition({0.0f, 1.0f, 0.8f});
  auto* reach = killer->AddComponent<engine::BoxCollider>();
  reach->SetSize({1.0f, 1.0f, 1.0f});
  reach->SetIsTrigger(true);  // the hero's controller is the moving side of the pair
  killer->AddComponent<QVX::Armory::EnemyKillerElement>();
  for (int n = 1; n <= kGorePieces; ++n) {
    GameObject* piece = GameObject::Create("MeatPiece " + std::to_string(n), &body->GetTransform());
    piece->GetTransform().SetLocalPosition({0.0f, 0.4f * static_cast<float>(n), 0.0f});
    piece->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);  // loose only once freed
    piece->AddComponent<QVX::Armory::MeatPiece>();
  }
}

void BuildGround() {
  GameObject* ground = GameObject::Create("ArenaGround");
  ground->GetTransform().SetPosition({0.0f, -0.5f, 0.0f});
  ground->AddComponent<engine::BoxCollider>()->SetSize({kArenaSize, 1.0f, kArenaSize});
  // Four low walls to walk around.
  const Vector3 cover[] = {{15, 1, 15}, {-15, 1, 15}, {15, 1, -15}, {-15, 1, -15}};
  for (const Vector3& at : cover) {
    GameObject* wall = GameObject::Create("ArenaCover");
    wall->GetTransform().SetPosition(at);
    wall->AddComponent<engine::BoxCollider>()->SetSize({6.0f, 2.0f, 1.0f});
  }
}

void BuildWaves() {
  auto* waves = GameObject::Create("WaveHandler")->AddComponent<QVX::Fieldkit::WaveHandler>();
  // The arena loads itself first (the list's second entry) and leads on to the test ground.
  waves->waveSceneList = {"KitTestScene", "KitWaveArena"};
  waves->minEnemiesToKillPerWaveList = {5, 8, 10, 15};
  const Vector3 corners[] = {{1, 0, 1}, {-1, 0, 1}, {1, 0, -1}, {-1, 0, -1}};
  for (int wave = 0; wave < 4; ++wave) {
    GameObject* spot = GameObject::Create("EnemyRespawner");
    spot->GetTransform().SetPosition(corners[wave] * (kRespawnerReach / 1.41421356f));
    auto* respawner = spot->AddComponent<QVX::Armory::EnemyRespawner>();
    respawner->maxEnemies = KitArenaEnemiesPerRespawner;
    respawner->enemyTemplate = {kEnemyTemplate};
    respawner->respawnTimeRange = {4.0f, 8.0f};
    respawner->waveIndexRange = {static_cast<float>(wave), static_cast<float>(wave)};
  }
}

}  // namespace

void BuildKitWaveArena() {
  engine::Templates::Register(kEnemyTemplate, BuildArenaEnemy);
  // The scene has a navigation mesh: the service is there when the load ends, so the
  // mesh is made of the ground and walls alone, before any enemy stands on it.
  engine::Engine::Current().Service<engine::NavigationWorld>().RequestMesh();
  BuildGround();
  GameObject::Create("KeyActionManager")->AddComponent<QVX::Generic::KeyActionManager>();
  GameObject::Create("SceneConfiguration")->AddComponent<QVX::Generic::GenericSceneConfiguration>();
  GameObject::Create("PostProcessHandler")->AddComponent<QVX::Generic::PostProcessHandler>();
  BuildKitHud();
  GameObject::Create("BasicCounters")->AddComponent<QVX::Basics::BasicCounters>();
  RegisterKitArmoryTemplates();
  RegisterKitArmoryPropsTemplates();  // the explosion the grenades and missiles leave
  // Four waves take more than the heroes' magazines hold.
  BuildKitAmmunitionBox(kAmmunition);
  QVX::Armory::MainCharacter* first = BuildKitHero("MainCharacter", kHeroStart);
  // Both carry the hero's name: pickups and enemy attacks know the hero by it.
  QVX::Armory::MainCharacter* second = BuildKitHero("MainCharacter", kHeroStart);
  ArmKitHero(*first);
  ArmKitHero(*second);
  auto* switcher = GameObject::Create("MainCharactersHandler")->AddComponent<QVX::Armory::MainCharactersHandler>();
  switcher->MainCharactersList = {first, second};
  BuildWaves();
}

}  // namespace scenes
