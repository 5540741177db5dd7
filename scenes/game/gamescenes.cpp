/*
 * Fills the scene table, where a build index gets its name and builder, registers the object
 * templates and points two hooks of the ad and combat code at menu and multiplayer functions. The
 * names must be registered before a scene is loaded by them. A part of those names also forms the
 * level road, against which a run's starting scene is checked.
 */
#include "scenes/game/gamescenes.h"

#include <algorithm>

#include "ads/callbackscontroller.h"
#include "combat/extensionspirnqx.h"
#include "combat/scenenames.h"
#include "menus/upgradepage.h"
#include "multiplayer/photonmanager.h"
#include "scenes/game/scenebuilders.h"
#include "scenes/gameplay/gameplayscene.h"
#include "scenes/rig/rigorbitscene.h"
#include "scenes/rig/rigscene.h"

using namespace engine;

namespace scenes {

void RegisterGameScenes() {
  SceneManager::Register(kAdHubSceneIndex, SceneNames::AdsetupScene, BuildAdHubScene);
  SceneManager::Register(kLoaderSceneIndex, kLoaderSceneName, BuildLoaderScene);
  SceneManager::Register(2, SceneNames::LOGIN, BuildLoginScene);
  SceneManager::Register(3, SceneNames::MENU, BuildMenuScene);
  SceneManager::Register(4, SceneNames::MAINSCENE, BuildGamePlayScene);
  SceneManager::Register(kRigSceneIndex, kRigSceneName, BuildRigScene);
  SceneManager::Register(kRigOrbitSceneIndex, kRigOrbitSceneName, BuildRigOrbitScene);
  RegisterSampleScenes();
  RegisterEffectTemplates();
  RegisterGameplayTemplates();
  RegisterRigTemplates();
  RegisterRigOrbitTemplates();
  CallbacksController::Addcash = &Upgradepage::Addcash;
  ExtensionsPirnQX::OnSceneSwitch = &Photonmanager::OnSceneSwitch;
}

const std::vector<std::string>& ScenesOnTheLevelRoad() {
  static const std::vector<std::string> road{SceneNames::AdsetupScene, kLoaderSceneName, SceneNames::MENU,
                                             SceneNames::MAINSCENE};
  return road;
}

// Both calls must return the same vector, as iterators of two different ones can't be compared;
// the static list ensures that. "1_Loader" gives true, "UpgradeSample" runs to the end and gives
// false.
bool AutopilotReachesLevelFrom(const std::string& scene) {
  return scene.empty() || std::ranges::find(ScenesOnTheLevelRoad(), scene) != ScenesOnTheLevelRoad().end();
}

}  // namespace scenes
