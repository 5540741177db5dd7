// The loader scene, build index 1: the boot loader with its progress canvas and the list
// of objects it switches on. All three outlive the switch to the login scene.
#include <string>
#include <vector>

#include "combat/dontdestroyonload.h"
#include "combat/smoothsceneloader.h"
#include "scenes/game/scenebuilders.h"
#include "scenes/common/uibuild.h"

// The keep-alive component shares its name with the engine call it makes.
using KeepAlive = ::DontDestroyOnLoad;
using namespace engine;

namespace scenes {

namespace {

// The objects switched on one per step. The step stops two short of the list's end,
// and success comes at step length - 2, so the last two stay off.
const std::vector<std::string> kPreloaded = {
    "Shaders_Warmup",  "Terrain_Detail", "Soldier_Models", "Weapon_Models",  "Vehicle_Models", "Effects_Atlas",
    "Audio_Banks",     "UI_Atlas",       "Navigation",     "Sky_And_Light",  "Spare_A",        "Spare_B",
};
const int kObjectsToLoad = static_cast<int>(kPreloaded.size()) - 2;
const std::vector<std::string> kCaptions = {"Validating profile", "Intializing data objects",
                                            "preparing kavrel ground", "optimising mesha data", "loading user data"};
constexpr int kProgressSorting = 40;

}  // namespace

void BuildLoaderScene() {
  GameObject* loaderObject = GameObject::Create("SmoothSceneLoader");
  loaderObject->AddComponent<KeepAlive>();
  auto* loader = loaderObject->AddComponent<SmoothSceneLoader>();
  loader->ObjectsToLoad = kObjectsToLoad;
  loader->loadingdummytxts = kCaptions;

  Canvas* progress = ui::MakeCanvas("ProgressCanvas", kProgressSorting);
  progress->GetGameObject().AddComponent<KeepAlive>();
  GameObject* background = ui::MakeStretch("Background", &progress->GetTransform());
  ui::MakeImage(*background, {0.05f, 0.05f, 0.08f, 1}, true);
  loader->MInfo_txt = ui::MakeText("MInfo_txt", &progress->GetTransform(), "", {900, 60}, {0, -260});
  GameObject* bar = ui::MakeRect("MInfo_Loader", &progress->GetTransform(), {900, 24}, {0, -310});
  Image* fill = ui::MakeImage(*bar, {0.9f, 0.6f, 0.1f, 1}, false);
  fill->SetType(ImageType::Filled);
  fill->SetFillAmount(0.0f);
  loader->MInfo_Loader = fill;
  loader->tempCanvas = progress;

  GameObject* assets = GameObject::Create("PreloadedAssets");
  assets->AddComponent<KeepAlive>();
  for (const std::string& name : kPreloaded) {
    GameObject* o = GameObject::Create(name, &assets->GetTransform());
    o->SetActive(false);
    loader->allSceneObjects.emplace_back(o);
  }

  BuildCommonLoading();
}

}  // namespace scenes
