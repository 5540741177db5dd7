#include "scenes/kit/kittestscene.h"

#include "kit/combat/gameplayareadelimiter.h"
#include "kit/combat/mainhud.h"
#include "kit/foundations/basiccounters.h"
#include "kit/foundations/genericsceneconfiguration.h"
#include "kit/foundations/postprocesshandler.h"
#include "kit/foundations/keyactionmanager.h"
#include "kit/foundations/normalmaterial.h"
#include "kit/suncycle/nighlight.h"
#include "kit/suncycle/suncycle.h"
#include "kit/world/missiondisksaver.h"
#include "kit/world/savegameshandler.h"
#include "platform/navigation/navigationworld.h"
#include "platform/physics/boxcollider.h"
#include "platform/render/light.h"
#include "scenes/kit/kitarmory.h"
#include "scenes/kit/kitarmoryprops.h"
#include "scenes/kit/kithero.h"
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

}  // namespace

void BuildKitTestScene() {
  // The hero can be handed to its AI, which walks the mesh: read or built at load.
  engine::Engine::Current().Service<engine::NavigationWorld>().RequestMesh();
  RegisterKitArmoryTemplates();
  RegisterKitArmoryPropsTemplates();
  BuildGround();
  BuildSky();
  BuildSceneObjects();
  ArmKitHero(*BuildKitHero("MainCharacter", kHeroStart));
  BuildKitTargets();
  BuildKitArmoryProps();
  // The scene's progress comes from the two save files; reading them repairs and
  // rewrites them in the persistent data folder.
  QVX::Questline::MissionDiskSaver::LoadIfNotExists();
  QVX::Questline::SavegamesHandler::LoadIfNotExists();
}

}  // namespace scenes
