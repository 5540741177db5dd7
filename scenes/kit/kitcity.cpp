#include "scenes/kit/kitcity.h"

#include "kit/foundations/basiccounters.h"
#include "kit/foundations/genericsceneconfiguration.h"
#include "kit/foundations/keyactionmanager.h"
#include "kit/foundations/postprocesshandler.h"
#include "platform/core/core.h"
#include "scenes/kit/kitarmory.h"
#include "scenes/kit/kitarmoryprops.h"
#include "scenes/kit/kitcitycrowd.h"
#include "scenes/kit/kitcitytemplates.h"
#include "scenes/kit/kitcitytraffic.h"
#include "scenes/kit/kithero.h"
#include "scenes/kit/kithud.h"

namespace scenes {

using engine::GameObject;
using engine::Vector3;

Vector3 KitCityHeroStart(const KitCitySize& size) {
  return KitCityBlockCentre(size, 0, 0) + Vector3(-(size.blockSize * 0.5f - KitCityWalkInset(size)), 1.1f, 0.0f);
}

void BuildKitCity(const KitCitySize& size) {
  RegisterKitCityTemplates(size.carTemplates, size.pedestrianTemplates);
  BuildKitCityLayout(size);
  BuildKitCityTraffic(size);
  BuildKitCityCrowd(size);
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
  GameObject::Create("BasicCounters")->AddComponent<QVX::Basics::BasicCounters>();
  ArmKitHero(*BuildKitHero("MainCharacter", KitCityHeroStart(size)));
}

}  // namespace scenes
