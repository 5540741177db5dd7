#include "scenes/kit/kittestscene.h"

#include "kit/combat/gameplayareadelimiter.h"
#include "kit/combat/maincharacter.h"
#include "kit/combat/mainhud.h"
#include "kit/foundations/basiccounters.h"
#include "kit/foundations/genericsceneconfiguration.h"
#include "kit/foundations/imageeffect.h"
#include "kit/foundations/postprocesshandler.h"
#include "kit/foundations/keyactionmanager.h"
#include "kit/foundations/qvxfirstpersoncontroller.h"
#include "kit/foundations/normalmaterial.h"
#include "kit/foundations/wearethemaincamera.h"
#include "kit/suncycle/nighlight.h"
#include "kit/suncycle/suncycle.h"
#include "kit/world/missiondisksaver.h"
#include "kit/world/savegameshandler.h"
#include "platform/audio/audioclips.h"
#include "platform/audio/audiolistener.h"
#include "platform/audio/audiosource.h"
#include "platform/physics/boxcollider.h"
#include "platform/physics/capsulecollider.h"
#include "platform/physics/charactercontroller.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "scenes/kit/kitarmory.h"
#include "scenes/kit/kitarmoryprops.h"
#include "scenes/kit/kithud.h"

namespace scenes {

using engine::GameObject;
using engine::Vector3;

namespace {

// Authored values of the test scene: flat ground with a deep pit ahead of the hero.
constexpr float kGroundSize = 200.0f;
constexpr float kPlayAreaSize = 180.0f;
constexpr float kPlayAreaHeight = 220.0f;  // reaches below the pit's floor
constexpr float kPitNear = 30.0f;          // z of the pit's near edge
constexpr float kPitSize = 10.0f;
constexpr float kPitDepth = 90.0f;         // a fall of well over two seconds
constexpr float kPitFloorSize = 60.0f;     // wide enough to land on while still walking
const Vector3 kHeroStart{0.0f, 1.1f, 0.0f};
const Vector3 kEyes{0.0f, 0.8f, 0.0f};

void Box(const char* name, const Vector3& centre, const Vector3& size) {
  GameObject* box = GameObject::Create(name);
  box->GetTransform().SetPosition(centre);
  box->AddComponent<engine::BoxCollider>()->SetSize(size);
}

void BuildGround() {
  // Four slabs around the pit, then the pit's floor.
  const float half = kGroundSize * 0.5f, pitFar = kPitNear + kPitSize, side = (kGroundSize - kPitSize) * 0.5f;
  Box("Ground", {0.0f, -0.5f, (kPitNear - half) * 0.5f}, {kGroundSize, 1.0f, kPitNear + half});
  Box("GroundFar", {0.0f, -0.5f, (pitFar + half) * 0.5f}, {kGroundSize, 1.0f, half - pitFar});
  Box("GroundLeft", {-(kPitSize + side) * 0.5f, -0.5f, kPitNear + kPitSize * 0.5f}, {side, 1.0f, kPitSize});
  Box("GroundRight", {(kPitSize + side) * 0.5f, -0.5f, kPitNear + kPitSize * 0.5f}, {side, 1.0f, kPitSize});
  Box("PitFloor", {0.0f, -kPitDepth - 0.5f, kPitNear + kPitSize * 0.5f}, {kPitFloorSize, 1.0f, kPitFloorSize});

  GameObject* area = GameObject::Create("PlayArea");
  area->GetTransform().SetPosition({0.0f, 0.0f, 0.0f});
  auto* bounds = area->AddComponent<engine::BoxCollider>();
  bounds->SetSize({kPlayAreaSize, kPlayAreaHeight, kPlayAreaSize});
  bounds->SetIsTrigger(true);
  area->AddComponent<QVX::Armory::GamePlayAreaDelimiter>();
}

// The sun turning once every six minutes from mid-morning, a moon and one street lamp.
void BuildSky() {
  GameObject* sunObject = GameObject::Create("Sun");
  auto* sun = sunObject->AddComponent<engine::Light>();
  sun->SetType(engine::LightType::Directional);
  sun->SetShadows(engine::LightShadows::Soft);
  GameObject* moon = GameObject::Create("Moon");
  moon->GetTransform().SetPosition({0.0f, 400.0f, 600.0f});
  moon->AddComponent<QVX::Basics::NormalMaterial>();
  GameObject* lamp = GameObject::Create("StreetLamp");
  lamp->GetTransform().SetPosition({4.0f, 5.0f, 10.0f});
  lamp->AddComponent<engine::Light>()->SetRange(15.0f);
  GameObject::Create("StreetLampNight")->AddComponent<QVX::Suncycle::NighLight>()->linkedLight.Reset(
      lamp->GetComponent<engine::Light>());
  auto* cycle = GameObject::Create("Suncycle")->AddComponent<QVX::Suncycle::Suncycle>();
  cycle->sunLight.Reset(sun);
  cycle->moonLight.Reset(moon);
}

void BuildSceneObjects() {
  GameObject::Create("KeyActionManager")->AddComponent<QVX::Generic::KeyActionManager>();
  GameObject::Create("SceneConfiguration")->AddComponent<QVX::Generic::GenericSceneConfiguration>();
  GameObject::Create("PostProcessHandler")->AddComponent<QVX::Generic::PostProcessHandler>();
  BuildKitHud();
  GameObject::Create("BasicCounters")->AddComponent<QVX::Basics::BasicCounters>();
}

// The hero: body, eyes with the camera, arms and weapon bases, torch and hit volume.
QVX::Armory::MainCharacter* BuildHero() {
  GameObject* hero = GameObject::Create("MainCharacter");
  hero->GetTransform().SetPosition(kHeroStart);
  auto* controller = hero->AddComponent<engine::CharacterController>();
  controller->SetHeight(1.8f);
  controller->SetRadius(0.4f);
  auto* walker = hero->AddComponent<QVX::Characters::FirstPerson::QVXFirstPersonController>();
  hero->AddComponent<engine::AudioSource>()->SetPlayOnAwake(false);
  for (const char* step : {"KitFootstep1", "KitFootstep2", "KitFootstep3", "KitFootstep4"})
    walker->m_FootstepSounds.push_back(engine::AudioClips::Register(step, 0.3f));
  walker->m_JumpSound = engine::AudioClips::Register("KitJump", 0.4f);
  walker->m_LandSound = engine::AudioClips::Register("KitLand", 0.3f);
  auto* character = hero->AddComponent<QVX::Armory::MainCharacter>();
  character->autoReloadSceneOnDead = true;
  character->HitReceivedSoundList = {engine::AudioClips::Register("KitHeroHit", 0.3f)};
  character->sound_weDead = engine::AudioClips::Register("KitHeroDead", 1.5f);

  engine::Transform& root = hero->GetTransform();
  GameObject* container = GameObject::Create("PlayerContainer", &root);
  GameObject* eyes = GameObject::Create("FirstPersonCamera", &container->GetTransform());
  eyes->GetTransform().SetLocalPosition(kEyes);
  eyes->SetTag("MainCamera");
  walker->m_Camera.Reset(eyes->AddComponent<engine::Camera>());
  eyes->AddComponent<engine::AudioSource>()->SetPlayOnAwake(false);
  eyes->AddComponent<engine::AudioListener>();
  eyes->AddComponent<QVX::Basics::WeAreTheMainCamera>();
  for (const char* effect : {"DepthOfField", "EdgeDetection", "ScreenSpaceAmbientOcclusion", "SepiaTone",
                             "BloomOptimized", "NoiseAndGrain", "Grayscale", "Blur"})
    eyes->AddComponent<QVX::Generic::ImageEffect>(effect);
  engine::Transform& view = eyes->GetTransform();

  GameObject::Create("PlayerAim", &view)->GetTransform().SetLocalPosition({0.0f, 0.0f, 10.0f});
  GameObject* arms = GameObject::Create("MainMesh", &view);
  arms->GetTransform().SetLocalPosition({0.2f, -0.3f, 0.4f});
  for (const char* part : {"WeaponBase_Bazooka", "WeaponBase_MachineGun", "WeaponBase_Rifle", "WeaponBase_BasicGun",
                           "WeaponBase_ShotGun", "Bullet", "Box001", "HandsOK", "RifleType_Container",
                           "MachineGunType_Container", "BazookaType_Container"})
    GameObject::Create(part, &arms->GetTransform());
  auto* shotLight = GameObject::Create("WeapongLight", &arms->GetTransform())->AddComponent<engine::Light>();
  shotLight->SetIntensity(2.0f);
  auto* torch = GameObject::Create("Spotlight", &view)->AddComponent<engine::Light>();
  torch->SetType(engine::LightType::Spot);
  torch->SetRange(30.0f);

  GameObject* body = GameObject::Create("CharacterRigidBody", &root);
  auto* hit = body->AddComponent<engine::CapsuleCollider>();
  hit->SetHeight(1.8f);
  hit->SetRadius(0.4f);
  hit->SetIsTrigger(true);
  return character;
}

}  // namespace

void BuildKitTestScene() {
  RegisterKitArmoryTemplates();
  RegisterKitArmoryPropsTemplates();
  BuildGround();
  BuildSky();
  BuildSceneObjects();
  ArmKitHero(*BuildHero());
  BuildKitTargets();
  BuildKitArmoryProps();
  // The scene's progress comes from the two save files; reading them repairs and
  // rewrites them in the persistent data folder.
  QVX::Questline::MissionDiskSaver::LoadIfNotExists();
  QVX::Questline::SavegamesHandler::LoadIfNotExists();
}

}  // namespace scenes
