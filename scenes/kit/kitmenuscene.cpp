#include "scenes/kit/kitmenuscene.h"

#include "kit/foundations/simplemenuhandler.h"
#include "platform/core/core.h"
#include "platform/render/camera.h"
#include "scenes/kit/kitairscenes.h"
#include "scenes/kit/kitbiketrack.h"
#include "scenes/kit/kitcity.h"
#include "scenes/kit/kitlevelmenuscene.h"
#include "scenes/kit/kitracescene.h"
#include "scenes/kit/kitshowroomscenes.h"
#include "scenes/kit/kitvirtualbutton.h"

namespace scenes {

namespace {

// A screen button and the handler that loads its scene.
void MenuButton(const std::string& button, int scene, float x, float y, float w, float h) {
  MakeKitVirtualButton(button, x, y, w, h);
  auto* handler = engine::GameObject::Create(button + "Handler")->AddComponent<QVX::Generic::SimpleMenuHandler>();
  handler->buttonName = button;
  handler->levelIndex = scene;
}

}  // namespace

void BuildKitMenuScene() {
  using engine::GameObject;
  GameObject* camera = GameObject::Create("MenuCamera");
  camera->SetTag("MainCamera");
  camera->AddComponent<engine::Camera>();
  // The button comes first so that its press reads as down in the handler's frame.
  MakeKitVirtualButton("PlayTheGameButton", 0.5f, 0.4f, 0.3f, 0.15f);
  MakeKitVirtualButton("LevelMenuButton", 0.5f, 0.2f, 0.3f, 0.15f);
  GameObject::Create("MenuHandler")->AddComponent<QVX::Generic::SimpleMenuHandler>();
  // The second way in: the 3D level menu, with the wave arena among its levels.
  auto* levels = GameObject::Create("LevelMenuHandler")->AddComponent<QVX::Generic::SimpleMenuHandler>();
  levels->buttonName = "LevelMenuButton";
  levels->levelIndex = KitLevelMenuIndex;
  // The third: the demo circuit.
  MakeKitVirtualButton("PlayTheRaceButton", 0.5f, 0.6f, 0.3f, 0.15f);
  auto* race = GameObject::Create("RaceMenuHandler")->AddComponent<QVX::Generic::SimpleMenuHandler>();
  race->buttonName = "PlayTheRaceButton";
  race->levelIndex = KitRaceSceneIndex;
  // The fourth: the city.
  MakeKitVirtualButton("PlayTheCityButton", 0.85f, 0.5f, 0.2f, 0.12f);
  auto* city = GameObject::Create("CityMenuHandler")->AddComponent<QVX::Generic::SimpleMenuHandler>();
  city->buttonName = "PlayTheCityButton";
  city->levelIndex = KitCitySceneIndex;
  // The rides in a row near the top, the six showrooms in a row above them.
  const std::pair<const char*, int> rides[] = {{"HeliportButton", KitHeliportSceneIndex},
                                               {"AirstripButton", KitAirstripSceneIndex},
                                               {"BikeTrackButton", KitBikeTrackSceneIndex}};
  float x = 0.2f;
  for (const auto& [button, scene] : rides) {
    MenuButton(button, scene, x, 0.8f, 0.18f, 0.12f);
    x += 0.2f;
  }
  for (size_t i = 0; i < KitShowroomNames.size(); ++i) {
    const int scene = KitFirstShowroomIndex + static_cast<int>(i);
    MenuButton(KitShowroomMenuButton(scene), scene, 0.1f + 0.16f * static_cast<float>(i), 0.94f, 0.14f, 0.08f);
  }
}

}  // namespace scenes
