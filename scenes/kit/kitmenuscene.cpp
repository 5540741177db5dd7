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
  // The rides and the first showroom, in a row at the top.
  const std::pair<const char*, int> rides[] = {{"HeliportButton", KitHeliportSceneIndex},
                                               {"AirstripButton", KitAirstripSceneIndex},
                                               {"BikeTrackButton", KitBikeTrackSceneIndex},
                                               {"ShowroomButton", KitFirstShowroomIndex}};
  float x = 0.2f;
  for (const auto& [button, scene] : rides) {
    MakeKitVirtualButton(button, x, 0.8f, 0.18f, 0.12f);
    auto* handler = GameObject::Create(std::string(button) + "Handler")->AddComponent<QVX::Generic::SimpleMenuHandler>();
    handler->buttonName = button;
    handler->levelIndex = scene;
    x += 0.2f;
  }
}

}  // namespace scenes
