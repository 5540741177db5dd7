#include "scenes/kit/kitcity.h"

#include "kit/foundations/basiccounters.h"
#include "kit/foundations/genericsceneconfiguration.h"
#include "kit/foundations/keyactionmanager.h"
#include "kit/foundations/postprocesshandler.h"
#include "kit/garage/gameconfiguration.h"
#include "kit/garage/ingamehudmanager.h"
#include "platform/core/core.h"
#include "platform/navigation/navigationworld.h"
#include "scenes/kit/kitarmory.h"
#include "scenes/kit/kitarmoryprops.h"
#include "scenes/kit/kitcitycrowd.h"
#include "scenes/kit/kitcitymissions.h"
#include "scenes/kit/kitcitystreet.h"
#include "scenes/kit/kitcitytemplates.h"
#include "scenes/kit/kitcitytraffic.h"
#include "scenes/kit/kitcityvehicles.h"
#include "scenes/kit/kithero.h"
#include "scenes/kit/kitholdbutton.h"
#include "scenes/kit/kithud.h"

namespace scenes {

using engine::GameObject;
using engine::Vector3;

namespace {

// The driving controls of the cars the hero enters: pedals on the right, steering on
// the left, inside the HUD's car group so that they show only while he drives.
void CarControls() {
  GameObject::Create("GameConfiguration")->AddComponent<QVX::Garage::GameConfiguration>();
  GameObject::Create("InGameHudManager")->AddComponent<QVX::Garage::InGameHudManager>()->mobileControls = true;
  GameObject* group = GameObject::Find("CarButtons");
  engine::Transform* parent = group ? &group->GetTransform() : nullptr;
  MakeKitHoldButton("Accel", 0.88f, 0.15f, 0.16f, 0.2f, parent);
  MakeKitHoldButton("Brake", 0.7f, 0.15f, 0.16f, 0.2f, parent);
  MakeKitHoldButton("Left", 0.1f, 0.15f, 0.16f, 0.2f, parent);
  MakeKitHoldButton("Right", 0.28f, 0.15f, 0.16f, 0.2f, parent);
}

}  // namespace

Vector3 KitCityHeroStart(const KitCitySize& size) {
  return KitCityBlockCentre(size, 0, 0) + Vector3(-(size.blockSize * 0.5f - KitCityWalkInset(size)), 1.1f, 0.0f);
}

void BuildKitCity(const KitCitySize& size) {
  // The missions' gunmen walk a mesh of the streets as they are at load, read or built
  // then, not when the first of them comes.
  engine::Engine::Current().Service<engine::NavigationWorld>().RequestMesh();
  RegisterKitCityTemplates(size.carTemplates, size.pedestrianTemplates);
  BuildKitCityLayout(size);
  BuildKitCityTraffic(size);
  BuildKitCityCrowd(size);
  BuildKitCityStreetLife(size);
}

void BuildKitCityScene() {
  const KitCitySize size;
  RegisterKitArmoryTemplates();
  RegisterKitArmoryPropsTemplates();
  BuildKitCity(size);
  GameObject::Create("KeyActionManager")->AddComponent<QVX::Generic::KeyActionManager>();
  GameObject::Create("SceneConfiguration")->AddComponent<QVX::Generic::GenericSceneConfiguration>();
  GameObject::Create("PostProcessHandler")->AddComponent<QVX::Generic::PostProcessHandler>();
  BuildKitHud();
  CarControls();
  GameObject::Create("BasicCounters")->AddComponent<QVX::Basics::BasicCounters>();
  ArmKitHero(*BuildKitHero("MainCharacter", KitCityHeroStart(size)));
  BuildKitCityVehicles(size);
  BuildKitCityMissions(size);
}

}  // namespace scenes
